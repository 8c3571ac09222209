// The engine both libmpv players start on demand, on the real libmpv with
// null audio and a clip ffmpeg makes at test time; every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>

#include "FramePattern.h"
#include "platform/event/EventLoop.h"
#include "platform/media/MpvEngineSlot.h"
#include "platform/mpv/Error.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

using namespace std::chrono_literals;

namespace {

// Counts what the engine reports. The loop and both counters are declared before the slot, because
// the slot uses the loop and its callbacks write to the counters; they therefore outlive it.
struct Slot {
    event::EventLoop loop;
    int events = 0;
    int frames = 0;
    media::MpvEngineSlot slot{loop,
                              "null",
                              {{"audio-display", "no"}},
                              "TestPlayer",
                              [this](const mpv::Event&) { ++events; },
                              [this] { ++frames; }};

    // start() gives back the running engine or makes a new one, so this works before the first
    // start and after a reset alike.
    void open(const std::string& file) { slot.start().handle().command({"loadfile", file, "replace"}); }
};

}  // namespace

TEST(MpvEngineSlot, AnEngineStartsOnDemandAtTheViewSizeSetBeforeAndAfterItsEnd) {
    if (!testsupport::haveFfmpeg()) {
        GTEST_SKIP() << "no ffmpeg to make the clip";
    }
    testsupport::TempDir dir;
    const std::string clip = (dir.path() / "clip.mp4").string();
    ASSERT_TRUE(testsupport::writeVideoClip(clip, 2.0));

    Slot s;
    // There is no engine yet; the slot has to remember the size and apply it at the start.
    s.slot.setViewSize({96, 64});
    EXPECT_FALSE(s.slot);
    EXPECT_EQ(s.slot.frame(), nullptr);

    s.open(clip);
    ASSERT_TRUE(s.slot);
    media::MpvEngine* first = s.slot.get();
    EXPECT_EQ(&s.slot.start(), first) << "a running engine is kept";
    ASSERT_TRUE(s.loop.waitFor([&] { return mediatest::showsPattern(s.slot.frame()); }, 5s));
    EXPECT_EQ(s.slot.frame()->size(), (ui::Size{96, 64}));
    EXPECT_GE(s.events, 1);
    EXPECT_GE(s.frames, 1);

    s.slot.setViewSize({64, 48});
    // Frames of the old size may still show for a moment, so the change is waited for.
    ASSERT_TRUE(s.loop.waitFor([&] { return s.slot.frame()->size() == ui::Size{64, 48}; }, 5s));

    // Ended (a DVD's eject): nothing shows until a new engine starts at the kept size.
    s.slot.reset();
    EXPECT_FALSE(s.slot);
    EXPECT_EQ(s.slot.frame(), nullptr);
    // The count goes on across the reset, so only a frame drawn by the new engine can raise it
    // above this value.
    const int framesBefore = s.frames;
    s.open(clip);
    ASSERT_TRUE(s.loop.waitFor([&] { return s.frames > framesBefore && s.slot.frame() != nullptr; }, 5s));
    // The size was not set again after the reset: the slot kept the last one, not the first.
    EXPECT_EQ(s.slot.frame()->size(), (ui::Size{64, 48}));
}

TEST(MpvEngineSlot, ASetUpLibmpvRefusesLeavesNoEngineAndThrowsThePlayersError) {
    Slot s;
    try {
        // The set-up step fails as libmpv would, with its own error type. The caller must see the
        // runtime error instead, carrying the player's name as its source.
        s.slot.start([](mpv::Handle&) { throw mpv::Error(-5, "observe"); });
        FAIL() << "the failed set-up was not reported";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::err::kAutomationError);
        EXPECT_EQ(e.source(), "TestPlayer");
    }
    // The engine was already being set up when the error came, so the slot must have dropped it
    // and not kept it half ready.
    EXPECT_FALSE(s.slot);
    EXPECT_EQ(s.slot.frame(), nullptr);

    // The next start tries again.
    EXPECT_NO_THROW(s.slot.start());
    EXPECT_TRUE(s.slot);
}
