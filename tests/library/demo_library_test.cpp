// The demo program folder as scripts/run lays it out (the real demo maker,
// short tunes), after the first database pass: what each browse mode of
// the library then lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "core/textfunctions.h"
#include "library/browsesql.h"
#include "mediadb/clsDB.h"
#include "mediadb/schema.h"
#include "platform/event/EventLoop.h"
#include "platform/process/Process.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Quiet : mediadb::clsDBEvents {
    bool done = false;
    void DBError(const std::string& m1, const std::string& m2, int32_t, bool) override {
        ADD_FAILURE() << m1 << " " << m2;
    }
    void StatusChanged(int32_t) override {}
    void ShowProgress(int32_t, int16_t id, int32_t, const std::string&) override { done = done || id == 7; }
    void UnhookDB() override {}
};

class DemoLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new testsupport::TempDir;
        const fs::path f = folder_->path();
        process::StartInfo maker{DX_MAKE_DEMO, {"--brief", f.string()}, f, {}};
        const int32_t pid = process::start(maker);
        process::waitUntil([pid] { return !process::isRunning(pid); }, 120s);
        core::setAppPath(f);
        core::LoadSettings();
        core::Settings& s = core::settings();
        s.AudioExt = core::Split(s.AudioExtensions, ':');
        s.VideoExt = core::Split(s.VideoExtensions, ':');
        mediadb::CreateMediaDatabase(f / "tags.mdb");
        // The first pass, as the front end asks the server for it.
        event::ManualClock clock;
        event::EventLoop loop(clock);
        Quiet events;
        mediadb::clsDB pass(loop, events);
        pass.ShowAllStatusEvents(true);
        pass.UpdateDB((f / "tags.mdb").string(), s.MediaDir, 1, 1, s.AudioExt, s.VideoExt);
        for (int i = 0; i < 100 && !events.done; ++i) {
            loop.advance(100ms);
        }
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        if (!testsupport::haveFfmpeg()) {
            GTEST_SKIP() << "ffmpeg is not installed: the demo's media are untagged tones";
        }
        conn.Open(mediadb::ConnectionString((folder_->path() / "tags.mdb").string()));
    }

    // The rows of a browse query, each as its first column's text.
    std::vector<std::string> rows(const library::BrowseQuery& query, const std::string& column = {}) {
        ado::Recordset rs;
        library::OpenBrowseQuery(rs, conn, query);
        std::vector<std::string> out;
        for (; !rs.eof(); rs.MoveNext()) {
            out.push_back(column.empty() ? rs.Fields(size_t{0}).toString() : rs.Fields(column).toString());
        }
        return out;
    }

    static std::string mediaDir() { return (folder_->path() / "media").string(); }

    static testsupport::TempDir* folder_;
    ado::Connection conn;
};
testsupport::TempDir* DemoLibrary::folder_ = nullptr;

TEST_F(DemoLibrary, EveryBrowseModeListsRows) {
    const struct {
        const char* mode;
        library::BrowseQuery query;
        size_t atLeast;
    } cases[] = {
        {"artists", library::ArtistListSql(), 4},
        {"genres", library::GenreListSql(), 4},
        {"all music", library::BrowseMusicSql(), 13},
        {"newest", library::BrowseNewMusicSql(30), 13},
        {"videos", library::BrowseVideoSql(), 2},
        {"play lists", library::BrowsePlaylistsSql(), 1},
        // Read back from an ID3v2.4 tag (UTF-8) and, on the compilation, an
        // ID3v2.3 one: a letter read wrongly in either loses a row.
        {"search by artist", library::TextSearchSql(0, "Café Quartet"), 4},
        {"search by title from an Ogg tag", library::TextSearchSql(1, "Headlights"), 1},
        {"search by genre", library::TextSearchSql(2, "Jazz"), 3},
        // The file without a tag is found by the title its name gives.
        {"search by title from the file name", library::TextSearchSql(1, "untitled take"), 1},
        {"folder",
         library::FolderFilesSql(
             library::ParentDirOfFolder(mediaDir() + "/Demo Band/First Light", mediaDir()), true, false),
         3},
    };
    for (const auto& c : cases) {
        EXPECT_GE(rows(c.query).size(), c.atLeast) << c.mode;
    }
}

TEST_F(DemoLibrary, EveryAlbumListsItsSongsInTrackOrder) {
    // Each album's files are numbered in track order, and no title order
    // matches it.
    size_t albums = 0;
    for (const std::string& artist : rows(library::ArtistListSql())) {
        const std::string condition = library::ArtistCondition(artist) + "[Albums]";
        for (const std::string& album : rows(library::ArtistAlbumsSql(condition))) {
            ++albums;
            const auto songs =
                rows(library::AlbumSongsSql(condition + library::AlbumCondition(album)), "Path");
            ASSERT_FALSE(songs.empty()) << artist << " / " << album;
            EXPECT_TRUE(std::is_sorted(songs.begin(), songs.end())) << artist << " / " << album;
        }
    }
    EXPECT_GE(albums, 6u);  // three albums and the compilation's three artists
    ado::Recordset rs;
    rs.Open("SELECT Path FROM Media WHERE Track=0 AND Album<>''", conn, ado::adOpenDynamic);
    EXPECT_TRUE(rs.eof()) << rs.Fields("Path").toString() << " has no track number";
}

TEST_F(DemoLibrary, EveryGenreListsSongs) {
    ado::Recordset genres;
    library::OpenBrowseQuery(genres, conn, library::GenreListSql());
    for (; !genres.eof(); genres.MoveNext()) {
        const std::string condition = "GenreID=" + genres.Fields("GenreID").toString();
        EXPECT_FALSE(rows(library::GenreSongsSql(condition)).empty())
            << genres.Fields("Description").toString();
    }
}

}  // namespace
