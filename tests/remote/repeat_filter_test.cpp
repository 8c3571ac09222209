// The repeat filter through the USB-UIRT receive path, frames fed on the
// manual clock: which frames of a press or a held button reach the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "RemoteRig.h"
#include "core/formnames.h"
#include "core/settings.h"

namespace {

using namespace std::chrono_literals;
using Ms = std::vector<int>;

// The remote page in front lists every dispatched code: here with its time.
struct TimedPage final : shell::RemotePageScreen {
    explicit TimedPage(remotetest::Rig& rig, double start) : rig_(rig), start_(start) {}
    void AddIROutput(const std::string&) override {
        // Adding 0.5 rounds to the nearest millisecond, since a difference of doubles can fall
        // just short: 719.9999 becomes 720, not 719.
        at.push_back(static_cast<int>((rig_.now() - start_) * 1000.0 + 0.5));
    }
    Ms at;
    remotetest::Rig& rig_;
    double start_;
};

// Drives the filter without a driver or a second thread: each frame is a direct call to
// USBUIRTreceived, made once the loop's clock has been moved to the frame's time. The settings
// outlive a Feeder, so each new one turns the remote and auto-repeat on again.
struct Feeder {
    Feeder() {
        core::Settings& s = core::settings();
        s.RemoteStatus = true;
        s.UseDelay = true;
        s.CurrentForm = core::form::kSettingsRemote;
        s.irVup = "VUP";
        s.irOk = "OK";
        rig.fields.irPTdelay = 0.7;
        rig.fields.irXdelay = 0.171;
        // The last frame is put ten seconds back, far beyond the 0.7 s delay, so the first frame
        // of a test counts as a new press.
        rig.fields.irXgood = start - 10;
        rig.fields.irXlast = start - 10;
    }
    // Frames of `code` at the given milliseconds from the start.
    void frames(const std::string& code, const Ms& times) {
        for (const int t : times) {
            // Times count from the start, not from the previous frame, so they must not go
            // backwards, even from one call to the next.
            const auto due = std::chrono::duration<double>(start + t / 1000.0 - rig.now());
            rig.f.loop.advance(std::chrono::duration_cast<std::chrono::nanoseconds>(due));
            rig.receivers.USBUIRTreceived(code);
        }
    }
    static Ms every(int step, int from, int to) {
        Ms out;
        for (int t = from; t <= to; t += step) {
            out.push_back(t);
        }
        return out;
    }

    remotetest::Rig rig;
    double start = rig.now();
    TimedPage page{rig, start};
};

TEST(RepeatFilter, PressesAndHeldButtons) {
    struct Case {
        const char* what;
        std::string code;
        Ms frames;
        double learnt;
        bool useDelay;
        Ms dispatched;
    };
    // With a frame every 40 ms, the 700 ms delay is first over at 720. The 171 ms interval then
    // ends at 891, so the next frame through is 920, then 1120 and so on. Without auto-repeat the
    // delay is counted again from 720 and ends at 1420, which gives 1440.
    const Ms held = Feeder::every(40, 0, 1600);
    Ms pauseThenHeld = {0};
    // Frames at 300, 340 and so on up to 700. The 300 ms gap is far longer than the learnt 40 ms,
    // and the frame after it passes without waiting for the delay. The interval then ends at 471,
    // so 500 follows, then 700.
    for (int t = 300; t <= 720; t += 40) {
        pauseThenHeld.push_back(t);
    }
    const Case cases[] = {
        {"one press", "PLAY", {0}, 0, true, {0}},
        {"the same press after the delay", "PLAY", {0, 1000}, 0, true, {0, 1000}},
        {"held: after the delay, then every interval",
         "PLAY",
         held,
         0,
         true,
         {0, 720, 920, 1120, 1320, 1520}},
        {"held, the remote's pause after its first frame seen",
         "PLAY",
         pauseThenHeld,
         0.04,
         true,
         {0, 300, 500, 700}},
        {"held volume: every frame", "VUP", Feeder::every(40, 0, 200), 0, true, {0, 40, 80, 120, 160, 200}},
        {"held volume without auto-repeat: every frame", "VUP", {0, 40, 80}, 0, false, {0, 40, 80}},
        {"held without auto-repeat: once per delay", "PLAY", held, 0, false, {0, 720, 1440}},
        {"held ok: once per delay", "OK", held, 0, true, {0, 720, 1440}},
    };
    for (const Case& c : cases) {
        Feeder t;
        t.rig.fields.IRLearn = c.learnt;
        core::settings().UseDelay = c.useDelay;
        t.frames(c.code, c.frames);
        EXPECT_EQ(t.page.at, c.dispatched) << c.what;
        EXPECT_TRUE(core::settings().RemoteBuffer.empty()) << c.what;
        EXPECT_FALSE(core::settings().IsBusy) << c.what;
    }
}

TEST(RepeatFilter, DroppedRepeatsTeachTheRemotesFrameInterval) {
    Feeder t;
    // Frame 0 is dispatched and the other three are dropped, after gaps of 60, 40 and 100 ms, so
    // 0.04 is kept.
    t.frames("PLAY", {0, 60, 100, 200});
    EXPECT_NEAR(t.rig.fields.IRLearn, 0.04, 1e-9) << "the shortest gap between dropped frames";
    // 2000 is long past the delay and is a new press. 2001 is dropped 1 ms later, and that gap
    // counts although the frame before it was dispatched.
    t.frames("PLAY", {2000, 2001});
    EXPECT_NEAR(t.rig.fields.IRLearn, 0.001, 1e-9);
}

TEST(RepeatFilter, NothingIsDispatchedWhileDisabledOrBusy) {
    Feeder off;
    core::settings().RemoteStatus = false;
    off.frames("PLAY", {0, 1000});
    EXPECT_TRUE(off.page.at.empty());
    EXPECT_TRUE(core::settings().RemoteBuffer.empty());

    // The new Feeder turns RemoteStatus on again, so only IsBusy can hold this frame back.
    Feeder busy;
    core::settings().IsBusy = true;
    busy.frames("PLAY", {0});
    EXPECT_TRUE(busy.page.at.empty());
    EXPECT_TRUE(core::settings().IsBusy) << "left to whoever set it";
    EXPECT_TRUE(core::settings().RemoteBuffer.empty());
}

TEST(RepeatFilter, TheX10RemoteHasNoFilterButIgnoresSequenceOne) {
    Feeder t;
    for (const int32_t sequence : {0, 1, 2, 2, 0}) {
        // The clock does not move between these calls, so four entries at 0 show equal codes
        // passing at the same moment.
        t.rig.receivers.CPRemote_X10Command("KEY_PLAY", sequence);
    }
    EXPECT_EQ(t.page.at, (Ms{0, 0, 0, 0}));
    core::settings().IsBusy = true;
    t.rig.receivers.CPRemote_X10Command("KEY_PLAY", 0);
    EXPECT_EQ(t.page.at.size(), 4u) << "busy: nothing";
    EXPECT_TRUE(core::settings().IsBusy);
    // Cleared first, so that only RemoteStatus can stop the next command.
    core::settings().IsBusy = false;
    core::settings().RemoteStatus = false;
    t.rig.receivers.CPRemote_X10Command("KEY_PLAY", 0);
    EXPECT_EQ(t.page.at.size(), 4u) << "disabled: nothing";
}

}  // namespace
