#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings.h"
#include "dbaccess/playqueue.h"
#include "support/ProgramFolder.h"

namespace fs = std::filesystem;
using library::QueueKind;

namespace {

class PlayQueueTest : public ::testing::Test {
protected:
    PlayQueueTest() {
        auto& s = core::settings();
        s.AudioExt = {"MP3", "OGG", "CDA"};
        s.VideoExt = {"AVI"};
    }

    library::PlayQueue build(QueueKind kind, int32_t selected, std::string_view sql = {}) const {
        return library::buildPlayQueue(
            kind, [this](int32_t i) { return rows.at(static_cast<size_t>(i)); },
            static_cast<int32_t>(rows.size()), selected, sql);
    }

    testsupport::ProgramFolder folder;
    // A folder listing as the library shows it.
    std::vector<std::string> rows = {
        "PATH:/m",             // 0 "<...>"
        "FILE:/m/a.mp3",       // 1
        "FILE:/m/b.avi",       // 2
        "PATH:/m/Sub",         // 3 a folder
        "FILE:/m/c.mp3",       // 4
        "FILE:/m/list.m3u",    // 5 a play list
        "",                    // 6 a notice
        "FILE:/m/d.ogg",       // 7
        "file:/m/e.mp3",       // 8 not the kind, letter case counts
        "FILE:/m/a.mp3",       // 9 twice in the list, twice in the queue
        "FILE:/m/FILE:x.mp3",  // 10 only the kind is taken off
    };
};

}  // namespace

TEST_F(PlayQueueTest, TakesTheRowsOfTheActivatedKindInOrder) {
    const std::string sql =
        "SELECT Path, Artist, Title, MediaType FROM Media WHERE Artist='A' ORDER BY Title";
    struct Case {
        QueueKind kind;
        int32_t selected;
        std::string sql;
        std::string text;
        int32_t start;
    } cases[] = {
        {QueueKind::Audio, 4, "", "/m/a.mp3\r\n/m/c.mp3\r\n/m/d.ogg\r\n/m/a.mp3\r\n/m/FILE:x.mp3\r\n", 2},
        // The query line heads the file but is not counted.
        {QueueKind::Audio, 9, sql,
         "# " + sql + "\r\n/m/a.mp3\r\n/m/c.mp3\r\n/m/d.ogg\r\n/m/a.mp3\r\n/m/FILE:x.mp3\r\n", 4},
        {QueueKind::Video, 2, sql, "/m/b.avi\r\n", 1},
        // A query that would break the line format is left out.
        {QueueKind::Audio, 1, "SELECT x\nFROM y",
         "/m/a.mp3\r\n/m/c.mp3\r\n/m/d.ogg\r\n/m/a.mp3\r\n/m/FILE:x.mp3\r\n", 1},
        // Row 0 is never queued, so a selection there finds no place.
        {QueueKind::Audio, 0, "", "/m/a.mp3\r\n/m/c.mp3\r\n/m/d.ogg\r\n/m/a.mp3\r\n/m/FILE:x.mp3\r\n", 0},
    };
    for (const auto& c : cases) {
        const library::PlayQueue q = build(c.kind, c.selected, c.sql);
        EXPECT_EQ(library::queueText(q), c.text) << c.selected;
        EXPECT_EQ(q.startPosition, c.start) << c.selected;
    }
}

TEST_F(PlayQueueTest, LeavesOutPathsThatCannotBeALine) {
    rows = {"PATH:/m", "FILE:/m/new\nline.mp3", "FILE:/m/ok.mp3"};
    const library::PlayQueue q = build(QueueKind::Audio, 2);
    EXPECT_EQ(q.paths, std::vector<std::string>{"/m/ok.mp3"});
    EXPECT_EQ(q.startPosition, 1);
    EXPECT_EQ(build(QueueKind::Audio, 1).startPosition, 0);
}

TEST_F(PlayQueueTest, WritesTheWholeFileOverTheLastQueue) {
    folder.write("dx_audio.m3u", "/old/1.mp3\r\n/old/2.mp3\r\n/old/3.mp3\r\n/old/4.mp3\r\n");
    folder.write("DX_Video.m3u", "/old/v.avi\r\n");
    EXPECT_EQ(library::queueFilePath(QueueKind::Video), folder.file("DX_Video.m3u"));

    const library::PlayQueue audio = build(QueueKind::Audio, 4);
    // Building touches nothing: the old queue is the resume list until it is written.
    EXPECT_EQ(folder.read("dx_audio.m3u"), "/old/1.mp3\r\n/old/2.mp3\r\n/old/3.mp3\r\n/old/4.mp3\r\n");
    EXPECT_FALSE(library::writePlayQueue(audio));
    EXPECT_EQ(folder.read("dx_audio.m3u"), library::queueText(audio));

    // The existing file is found whatever its letter case; the audio queue stays.
    EXPECT_FALSE(library::writePlayQueue(build(QueueKind::Video, 2)));
    EXPECT_EQ(folder.read("DX_Video.m3u"), "/m/b.avi\r\n");
    EXPECT_FALSE(fs::exists(folder.path() / "dx_video.m3u"));
    EXPECT_EQ(folder.read("dx_audio.m3u"), library::queueText(audio));

    // An empty queue is an empty file.
    rows = {"PATH:/m"};
    EXPECT_FALSE(library::writePlayQueue(build(QueueKind::Audio, 0)));
    EXPECT_EQ(fs::file_size(folder.path() / "dx_audio.m3u"), 0u);
}

TEST_F(PlayQueueTest, AQueueThatCannotBeWrittenIsAnErrorValue) {
    // A folder where the file should be: no write can replace it.
    fs::create_directory(folder.path() / "dx_audio.m3u");
    const std::optional<runtime::Error> error = library::writePlayQueue(build(QueueKind::Audio, 1));
    ASSERT_TRUE(error);
    EXPECT_NE(error->number(), 0);
    EXPECT_FALSE(error->description().empty());
    EXPECT_TRUE(fs::is_directory(folder.path() / "dx_audio.m3u"));
    for (const auto& e : fs::directory_iterator(folder.path())) {
        EXPECT_FALSE(e.path().filename().string().starts_with(".dx_audio")) << "temporary left behind";
    }
}
