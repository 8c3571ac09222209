/*
 * Builds the SQL behind the browse lists, the text searches and the folder views, and opens a
 * recordset on it. Each builder returns a pair: a readable statement with the values quoted into
 * it, and the statement that runs, with the values bound as parameters. Conditions taken from list
 * tags are parsed down to their plain values and both statements are rebuilt from those, so the
 * condition's own wording is not copied into the SQL. Folder queries expect the stored form of a
 * folder, which has to be worked out from its path first. The builders keep no state between
 * calls.
 */
#include "library/browsesql.h"

#include <charconv>

#include "mediadb/mdlDB.h"
#include "mediadb/mediatype.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace library {

namespace {

// Stands outside the quoted values: after the artist term for the album list, between the artist
// and album terms for one album's songs.
constexpr std::string_view kAlbums = "[Albums]";

BrowseQuery fixed(std::string text) {
    BrowseQuery q;
    // The copy has to come before the move in the next line; the other way round sql would be
    // taken from a string already emptied.
    q.sql = text;
    q.text = std::move(text);
    return q;
}

// Callers go on to use the parsed values right after their check, which holds because this never
// returns. They pass the whole condition, so the message shows all of it even when only the second
// term failed.
[[noreturn]] void refuse(std::string_view condition) {
    throw runtime::Error(ado::err::kDriverError,
                         "Syntax error in query expression '" + std::string(condition) + "'.", "library");
}

// Reads `key` + "='" + literal + "'" from the front of `s` ("''" inside
// the literal is one apostrophe) and returns the literal's value.
bool readTerm(std::string_view& s, std::string_view key, std::string& value) {
    // starts_with has already shown that s is at least as long as the key, so substr cannot throw;
    // a bare key leaves an empty view and fails the comparison.
    if (!s.starts_with(key) || s.substr(key.size(), 2) != "='") {
        return false;
    }
    value.clear();
    // From "Artist='O''Neil'[Albums]" this reads O'Neil and leaves "[Albums]" in s for the next
    // step.
    for (size_t i = key.size() + 2; i < s.size(); ++i) {
        if (s[i] != '\'') {
            value += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '\'') {
            value += '\'';
            ++i;
        } else {
            s.remove_prefix(i + 1);
            return true;
        }
    }
    // No closing apostrophe was found. s is still untouched, but value already holds the
    // characters read, so it must not be used after false.
    return false;
}

// "Artist='x'" followed by exactly `rest`; the artist's value.
std::string artistOf(std::string_view condition, std::string_view rest) {
    std::string_view s = condition;
    std::string artist;
    // Comparing the whole remainder makes the match exact: with an empty rest,
    // "Artist='x'[Albums]" is refused.
    if (!readTerm(s, "Artist", artist) || s != rest) {
        refuse(condition);
    }
    return artist;
}

// "50%_a" becomes "50\%\_a". The backslash is escaped too, or one in a name would take the
// character after it as escaped. The result only works in a LIKE that names the backslash in its
// ESCAPE clause, as RecurseFolderSql does.
std::string escapeLike(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

}  // namespace

void OpenBrowseQuery(ado::Recordset& rs, ado::Connection& conn, const BrowseQuery& query) {
    if (rs.State() == ado::adStateOpen) {
        rs.Close();
    }
    rs.Open(query.sql, conn, ado::adOpenDynamic, query.parameters);
}

std::string SqlLiteral(std::string_view value) {
    return runtime::replaceAll(value, "'", "''");
}

BrowseQuery BrowsePlaylistsSql() {
    return fixed("SELECT Path, Title FROM Media WHERE " +
                 mediadb::mediaTypeIs(mediadb::DbMediaType::PlayList) + " ORDER BY Title");
}

BrowseQuery BrowseMusicSql() {
    return fixed("SELECT Path, Artist, Title FROM Media WHERE " +
                 mediadb::mediaTypeIs(mediadb::DbMediaType::Audio) + " ORDER BY Artist, Title");
}

// Without an ORDER BY the database may return these rows in any order.
BrowseQuery BrowseVideoSql() {
    return fixed("SELECT Path, Artist, Title FROM Media WHERE " +
                 mediadb::mediaTypeIs(mediadb::DbMediaType::Video));
}

// The count goes into the statement as digits from an int16_t, so it needs neither quoting nor a
// parameter.
BrowseQuery BrowseNewMusicSql(int16_t TopNewCount) {
    return fixed("SELECT TOP " + std::to_string(TopNewCount) +
                 " Path, Artist, Title, TStamp FROM Media WHERE " +
                 mediadb::mediaTypeIs(mediadb::DbMediaType::Audio) + " ORDER BY TStamp DESC");
}

BrowseQuery GenreListSql() {
    return fixed(
        "SELECT Description, GenreID FROM Genres WHERE Description <> '(Empty)' ORDER BY Description");
}

// The partial index MediaArtist (mediadb/schema) serves this text as it
// stands: its order and its distinct values, without a sort.
BrowseQuery ArtistListSql() {
    return fixed("SELECT DISTINCT Artist FROM Media WHERE ((Artist)<>'') ORDER BY Artist");
}

// Doubling the apostrophes here is what readTerm undoes, so a name goes through the tag and back
// unchanged.
std::string ArtistCondition(std::string_view storedArtist) {
    return "Artist='" + SqlLiteral(storedArtist) + "'";
}

std::string AlbumCondition(std::string_view storedAlbum) {
    return "Album='" + SqlLiteral(storedAlbum) + "'";
}

BrowseQuery ArtistSongsSql(std::string_view Condition) {
    std::string artist = artistOf(Condition, "");
    // Braced initialisers run from left to right in the order text, sql, parameters.
    // ArtistCondition therefore reads the artist before the last one moves it away; the album
    // queries below depend on the same order.
    return {
        "SELECT DISTINCT Artist, Title, Path FROM Media WHERE " + ArtistCondition(artist) + " ORDER BY Title",
        "SELECT DISTINCT Artist, Title, Path FROM Media WHERE Artist=? ORDER BY Title",
        {std::move(artist)}};
}

BrowseQuery ArtistAlbumsSql(std::string_view Condition) {
    std::string artist = artistOf(Condition, kAlbums);
    return {"SELECT DISTINCT Album FROM Media WHERE ((Album)<>'') AND " + ArtistCondition(artist) +
                " ORDER BY Album",
            "SELECT DISTINCT Album FROM Media WHERE ((Album)<>'') AND Artist=? ORDER BY Album",
            {std::move(artist)}};
}

BrowseQuery AlbumSongsSql(std::string_view Condition) {
    // A working view that each step shortens from the front: artist term, marker, album term. It
    // must be empty at the end.
    std::string_view s = Condition;
    std::string artist;
    std::string album;
    if (!readTerm(s, "Artist", artist) || !s.starts_with(kAlbums)) {
        refuse(Condition);
    }
    s.remove_prefix(kAlbums.size());
    if (!readTerm(s, "Album", album) || !s.empty()) {
        refuse(Condition);
    }
    // The parameters fill the "?" marks by position, so the artist has to come before the album in
    // both places.
    return {"SELECT Path, Artist, Title FROM Media WHERE " + ArtistCondition(artist) + " AND " +
                AlbumCondition(album) + " ORDER BY Track",
            "SELECT Path, Artist, Title FROM Media WHERE Artist=? AND Album=? ORDER BY Track",
            {std::move(artist), std::move(album)}};
}

BrowseQuery GenreSongsSql(std::string_view Condition) {
    constexpr std::string_view kKey = "GenreID=";
    int32_t id = 0;
    // A condition without the key gives an empty view, which the test below refuses together with
    // a bare "GenreID=".
    std::string_view digits = Condition.starts_with(kKey) ? Condition.substr(kKey.size()) : "";
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // "12x" fails because parsing stops before the end, a number beyond int32_t through ec, and
    // "-3" by its sign. The empty test comes first because front() needs a character.
    if (digits.empty() || digits.front() == '-' || ec != std::errc() ||
        end != digits.data() + digits.size()) {
        refuse(Condition);
    }
    return {"SELECT Path, Artist, Title FROM Media WHERE GenreID=" + std::to_string(id),
            "SELECT Path, Artist, Title FROM Media WHERE GenreID=?",
            {id}};
}

BrowseQuery BrowseArtistSql(std::string_view Condition) {
    if (Condition.empty()) {
        return ArtistListSql();
    }
    // The order of these tests matters: the marker at the end is a narrower case than the marker
    // anywhere, and only what passes both tests goes on to the album's songs.
    if (Condition.find(kAlbums) == std::string_view::npos) {
        return ArtistSongsSql(Condition);
    }
    if (Condition.ends_with(kAlbums)) {
        return ArtistAlbumsSql(Condition);
    }
    return AlbumSongsSql(Condition);
}

BrowseQuery BrowseGenreSql(std::string_view Condition) {
    return Condition.empty() ? GenreListSql() : GenreSongsSql(Condition);
}

BrowseQuery TextSearchSql(int32_t Kind, std::string_view SearchText) {
    struct Search {
        std::string_view head;
        std::string_view tail;
        std::string_view bound;
    };
    // Indexed by Kind, so the order of the entries and the range check below must change together.
    static constexpr Search kSearches[] = {
        {"SELECT Path, Artist, Title FROM Media WHERE Artist LIKE '%", "%'",
         "SELECT Path, Artist, Title FROM Media WHERE Artist LIKE ?"},
        {"SELECT Path, Artist, Title FROM Media WHERE Title LIKE '%", "%'",
         "SELECT Path, Artist, Title FROM Media WHERE Title LIKE ?"},
        {"SELECT Media.Path, Media.Artist, Media.Title, Genres.Description FROM Genres INNER JOIN Media ON "
         "Genres.GenreID = Media.GenreID WHERE (((Genres.Description) Like '%",
         "%'))",
         "SELECT Media.Path, Media.Artist, Media.Title, Genres.Description FROM Genres INNER JOIN Media ON "
         "Genres.GenreID = Media.GenreID WHERE (((Genres.Description) Like ?))"},
        {"SELECT Path, Artist, Title FROM Media WHERE Path LIKE '%", "%'",
         "SELECT Path, Artist, Title FROM Media WHERE Path LIKE ?"},
    };
    if (Kind < 0 || Kind > 3) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "library");
    }
    const Search& k = kSearches[Kind];
    // Tag texts are stored with double quotes for apostrophes, so a title
    // or an artist is searched in that form; paths are stored as the file
    // system names them, so the file name is searched as typed.
    std::string value;
    // With kind 1, "Don't" is searched as Don"t and bound as %Don"t%; with kind 3 the apostrophe
    // stays and is doubled only in the readable text.
    if (Kind == 2) {
        value = mediadb::FixQuotes(SearchText);
    } else if (Kind == 3) {
        value = std::string(SearchText);
    } else {
        value = runtime::replaceAll(SearchText, "'", "\"");
    }
    BrowseQuery q;
    q.text = std::string(k.head) + SqlLiteral(value) + std::string(k.tail);
    q.sql = std::string(k.bound);
    // The bound statement has a bare "?" after LIKE, so the surrounding wildcards travel inside
    // the value. An empty search gives "%%", which matches any text.
    q.parameters = {"%" + value + "%"};
    return q;
}

std::string EarlierSearchText(std::string_view Condition, std::string_view Key) {
    std::string prefix = std::string(Key) + "='";
    // A condition without this prefix is returned whole.
    if (Condition.starts_with(prefix)) {
        Condition.remove_prefix(prefix.size());
        // Only the last apostrophe goes: "Title='Don't'" gives Don't, where readTerm would stop
        // after Don.
        if (Condition.ends_with('\'')) {
            Condition.remove_suffix(1);
        }
    }
    return std::string(Condition);
}

std::string ParentDirOfFolder(std::string_view folder, std::string_view mediaDir) {
    // Trailing separators are dropped, but a folder that is just "/" keeps its one character.
    while (folder.size() > 1 && folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    // A file in the folder, joined with one separator, as the pass stores it.
    std::string rel = mediadb::RelativePath(std::string(folder) + "/x", mediaDir);
    // Runs of separators shrink to one, so "Rock//Live/x" is looked up as "Rock/Live/x".
    std::string single;
    for (char c : rel) {
        if (c != '/' || single.empty() || single.back() != '/') {
            single += c;
        }
    }
    if (mediaDir.ends_with('/') && single.starts_with('/')) {
        single.erase(0, 1);
    }
    return mediadb::ParentDirOf(single);
}

BrowseQuery FolderFilesSql(std::string_view parentDir, bool musicOnly, bool SortByFilename) {
    // The filter brings its own "AND " and closing space, so leaving it empty still gives a
    // well-formed statement. Both forms share it.
    const std::string filter = musicOnly ? "AND " + mediadb::anyStoredMediaType() + " " : "";
    const std::string order = SortByFilename ? "ORDER BY Path" : "ORDER BY Artist, Title";
    const std::string head = "SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir=";
    return {head + "'" + SqlLiteral(parentDir) + "' " + filter + order,
            head + "? " + filter + order,
            {std::string(parentDir)}};
}

BrowseQuery RecurseFolderSql(std::string_view parentDir) {
    const std::string head = "SELECT Path, Artist, Title FROM Media WHERE ParentDir LIKE ";
    if (parentDir.empty()) {
        return fixed(head + "'%'");
    }
    // LIKE ignores letter case; instr keeps the prefix to its exact bytes,
    // as the file system names folders.
    const std::string pattern = escapeLike(parentDir) + "%";
    // LIKE gets the escaped pattern and instr the plain folder, hence two parameters in that
    // order. A result of 1 means the folder stands at the very start. Its closing "/" is what
    // separates "Rock/" from "Rockabilly/".
    return {head + "'" + SqlLiteral(pattern) + "' ESCAPE '\\' AND instr(ParentDir, '" +
                SqlLiteral(parentDir) + "')=1",
            head + "? ESCAPE '\\' AND instr(ParentDir, ?)=1",
            {pattern, std::string(parentDir)}};
}

}  // namespace library
