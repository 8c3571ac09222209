// The sqlite3 shell on a tags.mdb of our own making: with the tagsmdb
// extension it runs the library's queries by our rules; without it it
// still reads the rows.
#include <gtest/gtest.h>

#include <cstdio>

#include "MediaTree.h"
#include "platform/runtime/Convert.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& s) {
    return "'" + runtime::replaceAll(s, "'", "'\\''") + "'";
}

// Runs the shell in the extension's folder, as the README says to; the
// output and the error output together.
std::string shell(const fs::path& db, const std::string& sql, bool withExtension) {
    const std::string command =
        "cd " + quoted(fs::path(TAGSMDB_PATH).parent_path()) + " && " + quoted(SQLITE3_SHELL) + " -batch" +
        (withExtension ? " -cmd '.load ./tagsmdb'" : "") + " " + quoted(db) + " " + quoted(sql) + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "popen failed";
    }
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    ::pclose(pipe);
    return out;
}

}  // namespace

TEST(TagsMdbShell, QueriesWithTheExtensionAndReadsWithout) {
    testsupport::TempDir dir;
    const fs::path db = dir.path() / "tags.mdb";
    mediadb::CreateMediaDatabase(db);
    {
        ado::Connection c;
        c.Open(mediatree::connection(db));
        c.Execute("INSERT INTO Genres(Description) VALUES('Rock')");
        // Stamps as the writers bind them, and one in the updater's text form.
        c.Execute(mediadb::kInsertMediaSql,
                  {"/b/Émile.mp3", runtime::Date::fromParts(2005, 10, 1, 0, 0, 0), "Émile", "Beta",
                   int16_t{1}, "LP", int16_t{1}, "/b/", int16_t{1}});
        c.Execute(mediadb::kInsertMediaSql, {"/a/x.mp3", "7/4/2005 13:5:9", "x", "alpha", int16_t{1}, "LP",
                                             int16_t{1}, "/a/", int16_t{2}});
        c.Execute(mediadb::kInsertMediaSql, {"/a/X.mp3", runtime::Date::fromParts(2005, 8, 1, 12, 0, 0),
                                             "X too", "", int16_t{1}, "LP", int16_t{1}, "/a/", int16_t{3}});
    }
    struct Case {
        const char* sql;
        const char* output;
    } withExtension[] = {
        // Letter case does not count for tag texts...
        {"SELECT DISTINCT Artist FROM Media WHERE ((Artist)<>'') ORDER BY Artist", "alpha\nBeta\n"},
        {"SELECT Path FROM Media WHERE Title LIKE '%émile%'", "/b/Émile.mp3\n"},
        // ...and stamps compare as dates, whatever their form.
        {"SELECT Path FROM Media WHERE TStamp < '9/1/2005 0:0:0' ORDER BY TStamp DESC",
         "/a/X.mp3\n/a/x.mp3\n"},
        {"SELECT Title FROM Media WHERE Path='/a/x.mp3'", "x\n"},
    };
    for (const auto& k : withExtension) {
        EXPECT_EQ(shell(db, k.sql, true), k.output) << k.sql;
    }
    Case without[] = {
        {"SELECT count(*) FROM Media", "3\n"},
        {"SELECT count(*) FROM Genres", "1\n"},
        {"SELECT Path, Artist FROM Media ORDER BY RecID", "/b/Émile.mp3|Beta\n/a/x.mp3|alpha\n/a/X.mp3|\n"},
    };
    for (const auto& k : without) {
        EXPECT_EQ(shell(db, k.sql, false), k.output) << k.sql;
    }
    EXPECT_NE(shell(db, withExtension[0].sql, false).find("no such collation sequence: TEXTNOCASE"),
              std::string::npos);
}
