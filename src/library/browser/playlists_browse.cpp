// The database as a menu of lists: by artist (then album), by genre, the
// play lists, all music, all video and the newest music.
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "library/browser/errors.h"
#include "library/browser/playlists.h"
#include "library/browsesql.h"
#include "platform/ado/Connection.h"
#include "platform/runtime/Convert.h"

namespace library {

namespace {

// Fills the list box from database queries, where a row's tag carries the command and condition
// that open the next level. BrowseAll offers the entry points, and the other Browse methods run
// one query each on the shared recordset, add rows, call LoadList and set the heading. CurrentSQL
// remembers the query behind the songs shown. BrowseAll and BrowsePlaylists send their own
// exceptions to listFailed, while the others let them pass to the caller. This marker, placed
// inside an artist condition, tells the album levels from the song level.
constexpr std::string_view kAlbums = "[Albums]";

bool editing(int16_t mode) {
    return mode == shell::librarymode::kPlaylistEditing;
}

// The name an artist or album level shows: the condition after its first
// "=", without apostrophes ("Artist='Band'" shows Band).
std::string conditionName(const std::string& Condition) {
    // A condition without "=" gives an empty name instead of an error.
    const size_t eq = Condition.find('=');
    return runtime::replaceAll(eq == std::string::npos ? std::string() : Condition.substr(eq + 1), "'", "");
}

// An album's songs show their condition made readable: "Artist='Band' AND
// Album='Best'" as "Band - Best".
std::string readableCondition(std::string text) {
    for (const char* gone : {"Artist=", "Album=", "'"}) {
        text = runtime::replaceAll(text, gone, "");
    }
    return runtime::replaceAll(text, "AND", "-");
}

}  // namespace

void playlists::setHeading(const std::string& text) {
    lblCurrentFolderStatus.setCaption(text);
    // The fit depends on the caption, so it follows each change of text; set headings through
    // here.
    fitHeading();
}

void playlists::listFailed(const std::string& message, const std::exception& e) {
    const runtime::Error err = core::asRuntimeError(e);
    // Only an I/O or database error is recoverable here. Anything else is reported as fatal, and
    // the mode and list stay as they were.
    if (!isIoOrDatabase(err)) {
        core::ReportFatalError(message, err.description(), err.number());
        return;
    }
    core::LogError(message, err);
    core::Settings& s = core::settings();
    if (OSKVisible) {
        HideOSK();
    }
    // Falls back to the media folder, also out of the editor. Mode, folder and ShowingDatabaseList
    // must be set before Populate, which fills the list anew.
    Mode = shell::librarymode::kMediaBrowser;
    s.CurrentBrowseDir = s.MediaDir;
    ShowingDatabaseList = false;
    Populate();
    lbLoading.setVisible(false);
}

// A media file of a database row: artist and title in their display form,
// the path as stored, relative to the media folder. The number shows only
// with numberedList.
void playlists::addFileRow(int32_t number, const ado::Recordset& rs) {
    AddFileItem(number, UnFixQuotes(rs.Fields("Artist").toString()),
                UnFixQuotes(rs.Fields("Title").toString()), rs.Fields("Path").toString(), 0);
}

void playlists::BrowseAll() {
    try {
        const core::Settings& s = core::settings();
        const bool edit = editing(Mode);
        setHeading(edit ? "Build Playlist | Browse Database " : "Browse Database ");
        // The menu has no songs behind it, so a query left from an earlier list must not remain.
        CurrentSQL.clear();
        UCListBox.ClearAllArrays();
        UCListBox.AddItem("<...>", "", "PATH:" + s.MediaDir, backpic);
        UCListBox.AddItem("---Browse by Artist---", "", "SQL:BrowseArtist", searchpic);
        UCListBox.AddItem("---Browse by Genre---", "", "SQL:BrowseGenre", searchpic);
        // While a list is being built, play lists and videos are not offered; the music entries
        // and the text search stay.
        if (!edit) {
            UCListBox.AddItem("---Browse All Playlists---", "", "SQL:BrowsePlaylist", searchpic);
        }
        UCListBox.AddItem("---Browse All Music---", "", "SQL:BrowseMusic", searchpic);
        if (!edit) {
            UCListBox.AddItem("---Browse All Video---", "", "SQL:BrowseVideo", searchpic);
        }
        UCListBox.AddItem("---Browse New Music---", "", "SQL:BrowseNewMusic", searchpic);
        UCListBox.AddItem("---Text Search Options---", "", "SQL:TextSearch", searchpic);
        UCListBox.LoadList();
        Frame1.setVisible(false);
        lbLoading.setVisible(false);
    } catch (const std::exception& e) {
        listFailed("An error occured in playlists.BrowseAll ", e);
    }
}

void playlists::BrowsePlaylists() {
    try {
        ado::Recordset& rs = dbRS();
        OpenBrowseQuery(rs, dbConn(), BrowsePlaylistsSql());
        // An empty recordset has both eof and bof set, which leads to the notice row below.
        if (!rs.eof() && !rs.bof()) {
            while (!rs.eof()) {
                AddFileItem(0, "", UnFixQuotes(rs.Fields("Title").toString()), rs.Fields("Path").toString(),
                            0);
                rs.MoveNext();
            }
        } else {
            // The empty tag gives this notice nothing to open.
            UCListBox.AddItem("No Playlists Found", "", "", alertPic);
        }
        UCListBox.LoadList();
        setHeading("Browsing Playlists ");
        lbLoading.setVisible(false);
    } catch (const std::exception& e) {
        listFailed("An error occured in playlists.BrowsePlaylists ", e);
    }
}

// The rows of a file list in the query's order, numbered; all music and the
// newest music keep their query for the play queue, the videos do not.
void playlists::showFileRows(const BrowseQuery& q, bool keepQuery, const std::string& heading) {
    ado::Recordset& rs = dbRS();
    OpenBrowseQuery(rs, dbConn(), q);
    // Stored only after the query has opened, so one that throws leaves the former CurrentSQL.
    // Without keepQuery the former text also stays.
    if (keepQuery) {
        CurrentSQL = q.text;
    }
    // Numbers follow the query's order from 1, so the first row is 1 whatever its database key.
    for (int32_t n = 1; !rs.eof(); ++n) {
        addFileRow(n, rs);
        rs.MoveNext();
    }
    UCListBox.LoadList();
    setHeading(heading);
    lbLoading.setVisible(false);
}

void playlists::BrowseMusic() {
    showFileRows(BrowseMusicSql(), true, editing(Mode) ? "Building Playlist | All Music " : "All Music ");
}

void playlists::BrowseVideo() {
    showFileRows(BrowseVideoSql(), false, "All Movies ");
}

void playlists::BrowseNewMusic() {
    // TopNewCount goes into the query itself; the rows that come back are all shown.
    showFileRows(BrowseNewMusicSql(core::settings().TopNewCount), true,
                 editing(Mode) ? "Building Playlist | New Music " : "New Music ");
}

// Four levels by the condition the row carried: all artists, one artist's
// songs, the artist's albums, one album's songs.
void playlists::BrowseArtist(const std::string& Condition) {
    const bool edit = editing(Mode);
    const BrowseQuery q = BrowseArtistSql(Condition);
    ado::Recordset& rs = dbRS();
    OpenBrowseQuery(rs, dbConn(), q);
    const bool rows = !rs.eof() && !rs.bof();
    // A query without rows does not replace CurrentSQL, unlike in showFileRows.
    if (rows) {
        CurrentSQL = q.text;
    }
    std::string heading;
    if (Condition.empty()) {
        // `rows` guards the loop, so an empty result just leaves the level without entries.
        for (; rows && !rs.eof(); rs.MoveNext()) {
            const std::string artist = rs.Fields("Artist").toString();
            if (!artist.empty()) {
                // The caption is made readable, but the condition is built from the name as
                // stored, so that it still matches the database.
                UCListBox.AddItem(UnFixQuotes(artist), "", "SQL:BrowseArtist|" + ArtistCondition(artist),
                                  folderpic);
            }
        }
        heading = edit ? "Build Playlist | Browsing by artist " : "Browsing by Artist ";
    } else if (Condition.find(kAlbums) == std::string::npos) {
        // Appending the marker turns the song level into the album level: "Artist='Band'" becomes
        // "Artist='Band'[Albums]", which the next call recognises by its ending.
        UCListBox.AddItem("---List Albums---", "", "SQL:BrowseArtist|" + Condition + std::string(kAlbums),
                          searchpic);
        for (int32_t n = 1; rows && !rs.eof(); ++n, rs.MoveNext()) {
            addFileRow(n, rs);
        }
        heading = "Artist: " + conditionName(Condition);
    } else if (Condition.ends_with(kAlbums)) {
        // The marker is taken off first, so that the row tags below can put it back exactly once.
        const std::string artist = runtime::replaceAll(Condition, kAlbums, "");
        for (; rows && !rs.eof(); rs.MoveNext()) {
            const std::string album = rs.Fields("Album").toString();
            // Songs without an album name get no row here; they remain reachable through the
            // artist's songs.
            if (!album.empty()) {
                // The album condition goes behind the marker, as in
                // "Artist='Band'[Albums]Album='Best'". The text then contains the marker but no
                // longer ends with it, which selects the last branch, the album's songs.
                UCListBox.AddItem(UnFixQuotes(album), "",
                                  "SQL:BrowseArtist|" + artist + std::string(kAlbums) + AlbumCondition(album),
                                  folderpic);
            }
        }
        heading = "Albums of: " + conditionName(artist);
    } else {
        for (int32_t n = 1; rows && !rs.eof(); ++n, rs.MoveNext()) {
            addFileRow(n, rs);
        }
        // The marker becomes " AND " first, so the text has the form readableCondition expects:
        // "Artist='Band' AND Album='Best'" ends as "Band - Best".
        heading = readableCondition(runtime::replaceAll(Condition, kAlbums, " AND "));
    }
    // The recordset is shared with the other Browse methods, so it is closed once the rows have
    // been copied into the list.
    rs.Close();
    UCListBox.LoadList();
    if (edit) {
        // The artist level already has its own editor heading, so only the deeper levels get the
        // prefix, for example "Building Playlist | Artist: Band".
        heading = (Condition.empty() ? "" : "Building Playlist | ") + heading;
    }
    setHeading(heading);
    lbLoading.setVisible(false);
}

// All genres, or one genre's songs; the songs keep the genre list's heading.
void playlists::BrowseGenre(const std::string& Condition) {
    const BrowseQuery q = BrowseGenreSql(Condition);
    ado::Recordset& rs = dbRS();
    OpenBrowseQuery(rs, dbConn(), q);
    const bool rows = !rs.eof() && !rs.bof();
    // As with artists, only a result with rows replaces the remembered query.
    if (rows) {
        CurrentSQL = q.text;
    }
    if (Condition.empty()) {
        for (; rows && !rs.eof(); rs.MoveNext()) {
            const std::string genre = rs.Fields("Description").toString();
            if (!genre.empty()) {
                // The tag carries the numeric key instead of the name, for example
                // "SQL:BrowseGenre|GenreID=7", so apostrophes in a genre name never reach the
                // condition.
                UCListBox.AddItem(UnFixQuotes(genre), "",
                                  "SQL:BrowseGenre|GenreID=" + std::to_string(rs.Fields("GenreID").toLong()),
                                  folderpic);
            }
        }
    } else {
        for (int32_t n = 1; rows && !rs.eof(); ++n, rs.MoveNext()) {
            addFileRow(n, rs);
        }
    }
    rs.Close();
    UCListBox.LoadList();
    if (Condition.empty()) {
        setHeading(editing(Mode) ? "Building Playlist | Browsing by Genre " : "Browsing by Genre ");
    }
    lbLoading.setVisible(false);
}

}  // namespace library
