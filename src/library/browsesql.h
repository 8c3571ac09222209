#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ado/Connection.h"

namespace library {

// One query of the library screen in two forms. `text` is the SQL as the
// screen shows it in CurrentSQL and the play queue writes it: the values
// spliced into their literals, quoted so they cannot close them. `sql` with
// `parameters` is the same query with those values as "?" marks: that is
// what runs, so no value changes what the statement does.
struct BrowseQuery {
    std::string text;
    std::string sql;
    ado::Parameters parameters;
};

// Closes `rs` when open, then opens it on `conn` with the query's bound form
// (cursor type 2). Throws runtime::Error.
void OpenBrowseQuery(ado::Recordset& rs, ado::Connection& conn, const BrowseQuery& query);

// A text as the inside of a quoted SQL literal: every apostrophe doubled.
// Stored tag texts hold none, so for them this is the text itself.
std::string SqlLiteral(std::string_view value);

// --- The database browse lists ---

BrowseQuery BrowsePlaylistsSql();
BrowseQuery BrowseMusicSql();
BrowseQuery BrowseVideoSql();
BrowseQuery BrowseNewMusicSql(int16_t TopNewCount);
BrowseQuery GenreListSql();
BrowseQuery ArtistListSql();

// The conditions the artist and album lists write into their tags:
// "Artist='<stored artist>'" and "Album='<stored album>'".
std::string ArtistCondition(std::string_view storedArtist);
std::string AlbumCondition(std::string_view storedAlbum);

// The deeper levels of BrowseArtist and BrowseGenre, from the condition of
// the tag: "Artist='x'" (the artist's songs), "Artist='x'[Albums]" (the
// artist's albums), "Artist='x'[Albums]Album='y'" (the album's songs),
// "GenreID=n" (the genre's songs). A condition of any other form is refused
// (runtime::Error), so a tag read back from the settings runs no SQL of its
// own.
BrowseQuery ArtistSongsSql(std::string_view Condition);
BrowseQuery ArtistAlbumsSql(std::string_view Condition);
BrowseQuery AlbumSongsSql(std::string_view Condition);
BrowseQuery GenreSongsSql(std::string_view Condition);

// The query of the BrowseArtist / BrowseGenre level the condition chooses,
// by the lists' own tests: empty the first list; for artists, no "[Albums]"
// the songs, "[Albums]" at the end the albums, elsewhere the album's songs.
BrowseQuery BrowseArtistSql(std::string_view Condition);
BrowseQuery BrowseGenreSql(std::string_view Condition);

// --- Text searches ---

// Search kinds: 0 artist, 1 title, 2 genre, 3 file name. The text goes into
// the pattern in the form its column is stored in: apostrophes as double
// quotes for artist, title and genre (the genre text also trimmed), the file
// name as typed. "%" and "_" typed by the driver stay wildcards.
// Throws runtime::Error (5) for another kind.
BrowseQuery TextSearchSql(int32_t Kind, std::string_view SearchText);

// The text of an earlier search from its tag condition ("Artist='AC/DC'"
// with the key "Artist"): the key, "='" and the closing apostrophe removed,
// nothing else, so a text with an apostrophe runs again as it was typed.
std::string EarlierSearchText(std::string_view Condition, std::string_view Key);

// --- Folders from the database ---

// The ParentDir the database keeps for the files directly in `folder`
// (as mediadb::ParentDirOf gives it): the folder relative to the media
// folder with one "/" after it, "" or "/" for the media folder itself
// (depending on whether MediaDir ends in "/"). Doubled separators count as
// one.
std::string ParentDirOfFolder(std::string_view folder, std::string_view mediaDir);

// The files directly in a folder (`parentDir` as ParentDirOfFolder gives
// it), compared by their exact bytes. `musicOnly` (Mode 2) keeps audio,
// play lists and video; `SortByFilename` orders by path, else by artist and
// title.
BrowseQuery FolderFilesSql(std::string_view parentDir, bool musicOnly, bool SortByFilename);

// Every file in a folder and its subfolders: ParentDir begins with
// `parentDir` (exact bytes, "%" and "_" no wildcards), so the folder Rock
// never takes in Rockabilly. An empty `parentDir` takes every row.
BrowseQuery RecurseFolderSql(std::string_view parentDir);

}  // namespace library
