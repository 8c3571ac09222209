/*
 * Runs the wrapper around a real libmpv core without sound or picture. Commands return before
 * their work is done, so the tests follow up by taking events until the awaited one comes. The
 * entry id that loadfile gives ties the start and end events to that file. Failures show in two
 * ways: a bad call throws at once, while a file that cannot be opened is reported by its end
 * event.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "dxamp/wavfile.h"
#include "platform/mpv/Error.h"
#include "platform/mpv/Handle.h"
#include "support/ProgramFolder.h"

namespace {

// The options go in before initialize(). They keep the test off the sound device and the user's
// own mpv settings, and idle keeps the core alive while no file is loaded.
mpv::Handle quietPlayer() {
    mpv::Handle h;
    h.setOption("ao", "null");
    h.setOption("config", "no");
    h.setOption("idle", "yes");
    h.setOption("vid", "no");
    h.initialize();
    return h;
}

// Takes events until one of `id` comes, at most `seconds`.
mpv::Event waitFor(mpv::Handle& h, mpv::EventId id, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Events of other kinds are taken and dropped, so callers must wait for events in the
        // order they come. The short wait lets the loop look at the deadline about ten times a
        // second.
        mpv::Event e = h.waitEvent(0.1);
        if (e.id == id) {
            return e;
        }
    }
    // Nothing came in time. Callers notice by the fields of this empty event, as there is no
    // separate failure result.
    return {};
}

}  // namespace

TEST(MpvHandle, PlaysAFileAndReportsItsProperties) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "tone.wav";
    testsupport::writeWav(file, 2.0);
    mpv::Handle h = quietPlayer();
    h.observe(1, "pause", mpv::Handle::Format::Flag);
    // mpv reports an observed property once at the start, without any change to it.
    auto initial = waitFor(h, mpv::EventId::PropertyChange);
    EXPECT_EQ(initial.property, "pause");
    EXPECT_EQ(initial.value.kind, mpv::Node::Kind::Flag);

    mpv::Node result = h.commandWithResult({"loadfile", file.string(), "replace"});
    const mpv::Node* id = result.find("playlist_entry_id");
    ASSERT_NE(id, nullptr);
    ASSERT_TRUE(id->asInt64());
    EXPECT_EQ(waitFor(h, mpv::EventId::StartFile).playlistEntryId, *id->asInt64());
    EXPECT_EQ(waitFor(h, mpv::EventId::FileLoaded).id, mpv::EventId::FileLoaded);
    auto duration = h.getDouble("duration");
    ASSERT_TRUE(duration);
    EXPECT_NEAR(*duration, 2.0, 0.05);
    EXPECT_EQ(h.getInt64("file-size"), static_cast<int64_t>(std::filesystem::file_size(file)));
    h.setProperty("volume", 50.0);
    // Set as a double but read as text, which mpv writes with six decimals.
    EXPECT_EQ(h.getString("volume").value_or(""), "50.000000");

    // Leaves half a second of the 2 s tone, so the natural end comes well within the wait.
    h.command({"seek", "1.5", "absolute"});
    auto end = waitFor(h, mpv::EventId::EndFile);
    EXPECT_EQ(end.endReason, mpv::EndReason::Eof);
    EXPECT_EQ(end.playlistEntryId, *id->asInt64());
}

TEST(MpvHandle, FailuresThrowAndNameTheCall) {
    mpv::Handle h = quietPlayer();
    try {
        h.command({"no-such-command"});
        FAIL();
    } catch (const mpv::Error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-command"), std::string::npos);
    }
    EXPECT_THROW(h.setProperty("no-such-property", true), mpv::Error);
    EXPECT_FALSE(h.getDouble("duration"));  // nothing open: unavailable, not an error
    EXPECT_EQ(h.waitEvent(0).id, mpv::EventId::None);

    // A missing file ends with an error.
    h.command({"loadfile", "/no/such/file.wav", "replace"});
    // The command itself succeeds, because opening the file happens later inside mpv.
    auto end = waitFor(h, mpv::EventId::EndFile);
    EXPECT_EQ(end.endReason, mpv::EndReason::Error);
    EXPECT_NE(end.error, 0);
}

TEST(MpvHandle, MovesKeepTheWakeup) {
    mpv::Handle a = quietPlayer();
    int wakeups = 0;
    a.setWakeupCallback([&] { ++wakeups; });
    mpv::Handle b = std::move(a);
    b.command({"loadfile", "/no/such/file.wav", "replace"});
    waitFor(b, mpv::EventId::EndFile);
    // Taken off before the count is read and before the counter it refers to goes out of scope.
    b.setWakeupCallback({});
    EXPECT_GT(wakeups, 0);
}
