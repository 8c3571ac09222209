#include "mediadb/schema.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/ado/Connection.h"
#include "platform/ado/DatabaseFile.h"
#include "platform/io/UniqueFd.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace mediadb {

namespace {

// Tag texts compare and sort without regard to letter case (TEXTNOCASE)
// and TStamp as dates (DATETEXT), as the Access driver did; both collations
// come with every connection of the database layer and with the tagsmdb
// extension. Path and ParentDir compare by their bytes, as Linux names
// files: Song.mp3 and song.mp3 are two files. A plain sqlite3 shell, which
// lacks our collations, can still count and read the rows: no index that a
// plain read takes uses them (a count takes no partial index).
constexpr const char* kStatements[] = {
    "CREATE TABLE Media (RecID INTEGER PRIMARY KEY, Path TEXT COLLATE BINARY, "
    "TStamp DATETIME COLLATE DATETEXT, Title TEXT COLLATE TEXTNOCASE, Artist TEXT COLLATE TEXTNOCASE, "
    "GenreID SMALLINT, Album TEXT COLLATE TEXTNOCASE, MediaType INTEGER, ParentDir TEXT COLLATE BINARY, "
    "Track LONG)",
    "CREATE INDEX MediaPath ON Media(Path)",
    "CREATE INDEX MediaParentDir ON Media(ParentDir)",
    "CREATE TABLE Genres (GenreID INTEGER PRIMARY KEY, Description TEXT COLLATE TEXTNOCASE)",
    "CREATE INDEX GenresDescription ON Genres(Description)",
};

// The columns each table must have, as kStatements makes them.
struct TableColumns {
    const char* table;
    std::vector<std::string_view> columns;
};
const TableColumns kTables[] = {
    {"Media",
     {"RecID", "Path", "TStamp", "Title", "Artist", "GenreID", "Album", "MediaType", "ParentDir", "Track"}},
    {"Genres", {"GenreID", "Description"}},
};

// Indexes a database made before them gets at open. MediaArtist keeps the
// column's TEXTNOCASE, so the artist list reads its distinct names in order
// from it without a sort; it is partial, on the list's own condition, so
// that no count or plain read ever takes it.
constexpr const char* kIndexes[] = {
    "CREATE INDEX IF NOT EXISTS MediaArtist ON Media(Artist) WHERE Artist<>''",
};

}  // namespace

std::string ConnectionString(const std::string& dbFile) {
    return "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + dbFile;
}

void CheckMediaSchema(ado::Connection& connection) {
    ado::Recordset rs;
    for (const TableColumns& t : kTables) {
        rs.Open("SELECT name FROM pragma_table_info(?)", connection, ado::adOpenForwardOnly,
                {std::string(t.table)});
        if (rs.eof()) {
            throw ado::DamagedDatabase(std::string("no such table: ") + t.table);
        }
        std::vector<std::string> present;
        for (; !rs.eof(); rs.MoveNext()) {
            present.push_back(rs.Fields(size_t{0}).toString());
        }
        rs.Close();
        for (std::string_view column : t.columns) {
            if (std::none_of(present.begin(), present.end(),
                             [&](const std::string& p) { return runtime::equalsIgnoreCase(p, column); })) {
                throw ado::DamagedDatabase(std::string("no such column: ") + t.table + "." +
                                           std::string(column));
            }
        }
        // The first row's page: a cut or overwritten file fails here.
        rs.Open(std::string("SELECT TOP 1 * FROM ") + t.table, connection);
        rs.Close();
    }
}

void AddMissingIndexes(ado::Connection& connection) {
    for (const char* sql : kIndexes) {
        connection.Execute(sql);
    }
}

void RefreshStatistics(ado::Connection& connection) {
    connection.Execute("ANALYZE");
}

void CreateMediaDatabase(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".new";
    ado::deleteDatabaseFile(temporary);
    {
        io::UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd) {
            throw runtime::errnoError(errno, "create " + temporary.string());
        }
    }
    try {
        ado::Connection c;
        c.Open(ConnectionString(temporary.string()));
        for (const char* sql : kStatements) {
            c.Execute(sql);
        }
        AddMissingIndexes(c);
        c.Close();
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            throw runtime::errnoError(errno, "rename " + temporary.string());
        }
    } catch (...) {
        ado::deleteDatabaseFile(temporary);
        throw;
    }
}

}  // namespace mediadb
