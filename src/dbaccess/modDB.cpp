/*
 * Keeps the media table in step with the files on disk and answers tag lookups, all through one
 * shared connection and one shared recordset. InitDB has to run first: it opens the connection and
 * sets the DBStatus that decides whether GetDBTag asks the database or the file. Whatever is read
 * from the recordset must be used or copied before the next call here, since that call closes it.
 * Tag texts go through FixQuotes on the way in and UnFixQuotes on the way out, while paths are
 * looked up in their form relative to MediaDir.
 */
#include "dbaccess/modDB.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "mediadb/genres.h"
#include "mediadb/mediatype.h"
#include "mediadb/schema.h"
#include "platform/ado/Connection.h"
#include "platform/ado/DatabaseFile.h"
#include "platform/ado/TextRules.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "tagreader/AnsiText.h"
#include "tagreader/ID3.h"

namespace library {

namespace {

// A file's row is found by its path's exact bytes, also in a database made
// while Path still compared without regard to letter case.
constexpr const char* kStampSql = "SELECT TStamp FROM Media WHERE Path=? COLLATE BINARY";
// Gives the row's present genre, so UpdateMediaRecord can tell whether a changed file needs
// another GenreID.
constexpr const char* kGenreOfFileSql =
    "SELECT Genres.Description, Genres.GenreID FROM Genres INNER JOIN Media ON Genres.GenreID = "
    "Media.GenreID "
    "WHERE Media.Path=? COLLATE BINARY";
// An inner join: a media row whose GenreID has no match in Genres gives nothing, and GetDBTag then
// reads the file instead.
constexpr const char* kTagOfFileSql =
    "SELECT Media.Title, Media.Artist, Media.Album, Genres.Description FROM Genres INNER JOIN Media ON "
    "Genres.GenreID = Media.GenreID WHERE Media.Path=? COLLATE BINARY";
// The values are bound by position, so the list passed in UpdateMediaRecord must keep just this
// order, with the path last.
constexpr const char* kUpdateSql =
    "UPDATE Media SET TStamp=?, Title=?, Artist=?, GenreID=?, Album=?, MediaType=?, ParentDir=?, Track=? "
    "WHERE Path=? COLLATE BINARY";

std::string dbFile() {
    return core::appFile("tags.mdb");
}

std::string templateFile() {
    return core::appFile("tags_empty.mdb");
}

bool isFile(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts. A stat that fails, whatever
    // the cause, counts as no file.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void closeIfOpen(ado::Recordset& rs) {
    if (rs.State() == ado::adStateOpen) {
        rs.Close();
    }
}

// The file's last-write time in UTC as the stored date; Empty when unreadable.
runtime::Variant fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A text in place of a date makes sameStamp report a mismatch, so a row whose file can't
        // be examined is not taken as current.
        return runtime::Variant(std::string());
    }
    return runtime::Variant(mediadb::FileDate(st.st_mtim.tv_sec, st.st_mtim.tv_nsec));
}

// Whether a stored stamp is the same instant (to the second) as ours.
bool sameStamp(const runtime::Variant& stored, const runtime::Variant& ours) {
    const runtime::Date* mine = ours.getIf<runtime::Date>();
    if (mine == nullptr) {
        return false;
    }
    std::optional<runtime::Date> theirs;
    if (const runtime::Date* d = stored.getIf<runtime::Date>()) {
        // The stored stamp may come back as a date or as text; both forms are brought to a date
        // before the comparison.
        theirs = *d;
    } else if (const std::string* s = stored.getIf<std::string>()) {
        theirs = ado::parseStoredDate(*s);
    }
    // A serial counts days of 86400 seconds. Rounding to whole seconds hides small fractions: 0.5
    // and 0.500001 both give 43200 and match, while 0.50001 gives 43201 and does not.
    return theirs && std::llround(theirs->serial() * 86400.0) == std::llround(mine->serial() * 86400.0);
}

// Opens tags.mdb on dbConn and checks that it is a media database.
void openChecked(const std::string& db) {
    // When the check throws, the connection stays open on the bad file, which is why
    // replaceDamaged begins by closing it.
    dbConn().Open(mediadb::ConnectionString(db));
    mediadb::CheckMediaSchema(dbConn());
}

// A damaged tags.mdb (a power cut on the card, say) would stop every start:
// it is kept aside under a dated name for a look later, and a copy of the
// template, which a pass fills from the media folder, takes its place.
void replaceDamaged(const std::string& db, const std::string& tmpl, const std::string& why) {
    // The connection has to let go of the file before it is moved and another takes its name.
    dbConn().Close();
    const std::string base = db + ".damaged-" + runtime::Format(runtime::Now(), "yyyymmdd-hhnnss");
    std::string aside = base;
    // Two replacements within the same second would share the dated name, so the second gets "-2",
    // the third "-3", and no earlier copy is written over.
    for (int n = 2; isFile(aside); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    ado::moveDatabaseFile(db, aside);
    std::string line = "tags.mdb is damaged (" + why + "): it was moved to " +
                       std::filesystem::path(aside).filename().string();
    // Without a template nothing takes the old file's place; InitDB then finds tags.mdb missing
    // and disables the database.
    if (isFile(tmpl)) {
        ado::copyDatabaseFile(tmpl, db);
        line += " and is rebuilt from the media folder";
    }
    core::WriteDebugLog(line);
}

tagreader::TagInfo readTag(const std::string& path, tagreader::Cover cover) {
    tagreader::ReadTagOptions options;
    options.errors = tagreader::ErrorPolicy::KeepAndLog;
    options.cover = cover;
    // The reader asks back for the media type, so the settings' extension lists decide it there
    // just as they do in GetMediaType.
    options.mediaType = [](const std::string& p) { return static_cast<int>(GetMediaType(p)); };
    options.log = [](const std::string& line) { core::WriteDebugLog(line); };
    return tagreader::ReadTag(path, options);
}

std::string relativeStored(const std::string& path) {
    return mediadb::RelativePath(path, core::settings().MediaDir);
}

}  // namespace

// Made at the first call and kept until the program ends. InitDB assigns a new connection into the
// same object, so a reference taken earlier still refers to the current one.
ado::Connection& dbConn() {
    static ado::Connection connection;
    return connection;
}

ado::Recordset& dbRS() {
    static ado::Recordset recordset;
    return recordset;
}

void InitDB(bool KeepStatus) {
    auto& s = core::settings();
    const std::string db = dbFile();
    const std::string tmpl = templateFile();
    if (!isFile(tmpl)) {
        // A program folder without the template gets one, so a missing
        // tags.mdb can always be made.
        try {
            mediadb::CreateMediaDatabase(tmpl);
        } catch (const runtime::Error& e) {
            core::WriteDebugLog("Could not create tags_empty.mdb: " + e.description());
        }
    }
    if (!isFile(db) && isFile(tmpl)) {
        ado::copyDatabaseFile(tmpl, db);
        // The status set here marks a fresh copy and is looked at again near the end, where
        // KeepStatus decides whether it survives.
        if (!s.manualdb) {
            s.DBStatus = core::dbstatus::kCheckPoint;
        }
    }
    try {
        // A second run, such as the one from ReplaceDatabaseForRebuild, must not carry over the
        // state of an earlier connection or recordset.
        dbConn() = ado::Connection();
        dbRS() = ado::Recordset();
        if (!isFile(db)) {
            s.DBStatus = core::dbstatus::kDisabled;
            return;
        }
        try {
            openChecked(db);
        } catch (const ado::DamagedDatabase& e) {
            replaceDamaged(db, tmpl, e.description());
            if (!isFile(db)) {
                s.DBStatus = core::dbstatus::kDisabled;
                return;
            }
            // A failure of this second attempt leaves the handler for the outer catch, so a file
            // is replaced at most once in a run, even when the template is bad too.
            openChecked(db);
            if (!s.manualdb) {
                s.DBStatus = core::dbstatus::kCheckPoint;
            }
            // Set whatever manualdb says, unlike the status above it.
            s.UpdateDBRequested = true;
        }
        try {
            mediadb::AddMissingIndexes(dbConn());
        } catch (const runtime::Error& e) {
            // Only speed is lost; the next start tries again.
            core::WriteDebugLog("The media database indexes could not be added: " + e.description());
        }
        // In automatic mode a fresh copy ends as kCheckPoint with KeepStatus and as kInitialized
        // without it; an existing file in another state ends as kInitialized either way. In manual
        // mode the database counts as ready at once, unless KeepStatus asks for the status to be
        // left alone.
        if (!s.manualdb) {
            s.DBStatus = (s.DBStatus == core::dbstatus::kCheckPoint && KeepStatus)
                             ? core::dbstatus::kCheckPoint
                             : core::dbstatus::kInitialized;
        } else if (!KeepStatus) {
            s.DBStatus = core::dbstatus::kReady;
        }
    } catch (const std::exception& e) {
        runtime::Error err = core::asRuntimeError(e);
        core::ReportFatalError("An error occured in modDB.InitDB  ", err.description(), err.number(), 0);
        s.DBStatus = core::dbstatus::kDisabled;
    }
}

bool ReplaceDatabaseForRebuild() {
    auto& s = core::settings();
    core::WriteDebugLog("db checkpoint");
    // The recordset goes first, then its connection, and both before the file is deleted.
    closeIfOpen(dbRS());
    dbConn().Close();
    const int16_t before = s.DBStatus;
    // The shared way out of each failure: it opens the old file again if it is still there and not
    // already open, then puts back the status, which InitDB may have changed by then. Failing to
    // reopen is logged and still ends in false.
    auto failed = [&](const std::string& why) {
        core::WriteDebugLog("The media database could not be replaced for the rebuild: " + why);
        if (isFile(dbFile()) && dbConn().State() != ado::adStateOpen) {
            try {
                dbConn().Open(mediadb::ConnectionString(dbFile()));
            } catch (const runtime::Error& e) {
                core::WriteDebugLog("The media database could not be opened again: " + e.description());
            }
        }
        s.DBStatus = before;
        return false;
    };
    if (!isFile(templateFile())) {
        // InitDB would make a template; a rebuild without one is no rebuild.
        return failed("tags_empty.mdb is missing");
    }
    try {
        ado::deleteDatabaseFile(dbFile());
    } catch (const runtime::Error& e) {
        return failed(e.description());
    }
    try {
        // With tags.mdb gone, InitDB copies the template. Passing true lets the fresh-copy status
        // stand, so automatic mode ends at kCheckPoint instead of kInitialized.
        InitDB(true);
    } catch (const runtime::Error& e) {
        return failed(e.description());
    }
    // InitDB can return normally with nothing open, having only set the disabled status, so the
    // connection's state decides whether the rebuild can go on.
    if (dbConn().State() != ado::adStateOpen) {
        return failed("tags.mdb did not open");
    }
    return true;
}

// Asks for the stored stamp first, so an unchanged file costs one query and no tag reading. A
// changed file has its tag read and its row updated; an unknown one gets a new row. Paths of no
// media type are passed over before the database is touched.
void UpdateMediaRecord(const std::string& path) {
    const int16_t code = GetMediaType(path);
    if (code == mediadb::code(mediadb::DbMediaType::None)) {
        return;
    }
    const runtime::Variant stamp = fileStamp(path);
    // This relative form is the row's key. The lookup, the update, the insert and GetDBTag must
    // all use it, or a file would not find its own row.
    const std::string rel = relativeStored(path);
    ado::Connection& conn = dbConn();
    ado::Recordset& rs = dbRS();
    closeIfOpen(rs);
    rs.Open(kStampSql, conn, ado::adOpenDynamic, {rel});
    const std::string parentDir = mediadb::ParentDirOf(rel);
    if (!rs.eof()) {
        if (sameStamp(rs.Fields("TStamp"), stamp)) {
            return;  // current; the recordset stays open
        }
        tagreader::TagInfo tag = readTag(path, tagreader::Cover::Skip);
        if (tag.Genre.empty()) {
            tag.Genre = "(Empty)";
        }
        rs.Close();
        rs.Open(kGenreOfFileSql, conn, ado::adOpenDynamic, {rel});
        int16_t genreId;
        // The genre is compared in its FixQuotes form. An unchanged one keeps the GenreID just
        // read and spares the call to GenreIdOf.
        if (FixQuotes(tag.Genre) != rs.Fields("Description").toString()) {
            genreId = mediadb::GenreIdOf(conn, rs, tag.Genre);
        } else {
            genreId = rs.Fields("GenreID").toInteger();
        }
        // The else branch leaves the genre query open, so it is closed before the update runs.
        closeIfOpen(rs);
        conn.Execute(kUpdateSql, {stamp, FixQuotes(tag.Title), FixQuotes(tag.Artist), genreId,
                                  FixQuotes(tag.Album), int32_t{code}, parentDir, tag.Track, rel});
        closeIfOpen(rs);
        return;
    }
    // Of the new rows, only those of audio files (code 1) take their tag from the file's contents;
    // the others get one made from the name.
    tagreader::TagInfo tag = code == 1 ? readTag(path, tagreader::Cover::Skip) : TagFromFileName(path);
    rs.Close();
    const int16_t genreId = mediadb::GenreIdOf(conn, rs, tag.Genre);
    closeIfOpen(rs);
    conn.Execute(mediadb::kInsertMediaSql, {rel, stamp, FixQuotes(tag.Title), FixQuotes(tag.Artist), genreId,
                                            FixQuotes(tag.Album), int32_t{code}, parentDir, tag.Track});
}

tagreader::TagInfo GetDBTag(const std::string& path) {
    tagreader::TagInfo tag;
    auto fromFile = [&] {
        return GetMediaType(path) == mediadb::code(mediadb::DbMediaType::Audio)
                   ? readTag(path, tagreader::Cover::Skip)
                   : TagFromFileName(path);
    };
    // In every status but kReady the file is asked, and the shared recordset is left untouched.
    if (core::settings().DBStatus != core::dbstatus::kReady) {
        return fromFile();
    }
    core::trap("An error occured in modDB.GetDBTag  ", [&] {
        ado::Recordset& rs = dbRS();
        closeIfOpen(rs);
        rs.Open(kTagOfFileSql, dbConn(), ado::adOpenDynamic, {relativeStored(path)});
        if (!rs.bof() && !rs.eof()) {
            tag.Title = UnFixQuotes(rs.Fields("Title").toString());
            tag.Artist = UnFixQuotes(rs.Fields("Artist").toString());
            tag.Album = UnFixQuotes(rs.Fields("Album").toString());
            tag.Genre = UnFixQuotes(rs.Fields("Description").toString());
        } else {
            tag = fromFile();
        }
        rs.Close();
    });
    return tag;
}

int16_t GetMediaType(const std::string& path) {
    const auto& s = core::settings();
    int16_t code = mediadb::GetMediaType(path, s.AudioExt, s.VideoExt);
    // Only a path the settings' lists don't claim gets this far. Since ".LST" is itself four
    // characters, a shorter path can't match; "fm.lst" does, as the ending is compared in
    // capitals.
    if (code == mediadb::code(mediadb::DbMediaType::None) && path.size() >= 4) {
        size_t dot = path.rfind('.');
        if (dot != std::string::npos && runtime::toUpperAscii(std::string_view(path).substr(dot)) == ".LST") {
            code = mediadb::code(mediadb::DbMediaType::Presets);
        }
    }
    return code;
}

// A stored Don"t Stop comes back as Don't Stop. The change can't tell where a quote came from, so
// each double quote in the text becomes an apostrophe.
std::string UnFixQuotes(std::string_view text) {
    return runtime::replaceAll(tagreader::trimSpaces(text), "\"", "'");
}

tagreader::TagInfo ReadTag(const std::string& FileName) {
    return readTag(FileName, tagreader::Cover::Keep);
}

tagreader::TagInfo TagFromFileName(const std::string& FileName) {
    return tagreader::TagFromFileName(FileName, GetMediaType(FileName));
}

}  // namespace library
