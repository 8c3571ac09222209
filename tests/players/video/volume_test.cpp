// Volume: steps up and down, the soft mute's fades on the manual clock, the
// fade step scaled to the mixer, and the wheel.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "MovieFixture.h"
#include "platform/mixer/Mixer.h"

namespace {

using testsupport::movie::MovieFixture;
using namespace std::chrono_literals;

// Sets a master level, calls the screen's volume methods or turns the wheel, and reads back the
// level, the mute and the caption. Most of this runs on the fixture's own mixer; where the range
// matters, a RangeMixers card is installed before the screen starts, and the card and the screen's
// open mixer share one State. A test declares its card before the VolumeMovie, so that the card
// outlives the screen using it.
constexpr int32_t kStep = 1311;  // a fiftieth of 65535

// A mixer whose master range the test chooses; it keeps every value written
// and does not clamp, so a level outside the range shows.
class RangeMixers final : public mixer::MixerSystem {
public:
    explicit RangeMixers(int32_t maximum) : state_(std::make_shared<State>()) { state_->maximum = maximum; }

    int32_t master() const { return state_->values[kMaster]; }
    // Goes past the list of writes, so a level set by the test is not counted by masterWrites().
    void setMaster(int32_t v) { state_->values[kMaster] = v; }
    bool muted() const { return state_->values[kMaster + 1] != 0; }
    // Looks at the master alone; 0 and the maximum themselves are in range.
    std::vector<int32_t> outOfRange() const {
        std::vector<int32_t> out;
        for (const auto& [id, v] : state_->writes) {
            if (id == kMaster && (v < 0 || v > state_->maximum)) {
                out.push_back(v);
            }
        }
        return out;
    }
    int masterWrites() const {
        int n = 0;
        for (const auto& write : state_->writes) {
            n += write.first == kMaster ? 1 : 0;
        }
        return n;
    }

    // Only index 0 has a device. Each call makes a new one over the same State, so levels carry
    // over from one opening to the next.
    std::unique_ptr<mixer::Mixer> open(int index) override {
        return index == 0 ? std::make_unique<Device>(state_) : nullptr;
    }

private:
    static constexpr uint32_t kMaster = 1;
    struct State {
        int32_t maximum = 65535;
        std::map<uint32_t, int32_t> values;
        std::vector<std::pair<uint32_t, int32_t>> writes;
    };
    // Volumes have odd ids (1 the master), mutes the even id after.
    class Device final : public mixer::Mixer {
    public:
        explicit Device(std::shared_ptr<State> s) : state_(std::move(s)) {}
        std::optional<mixer::ControlInfo> findControl(mixer::Line line, mixer::Control control) override {
            const uint32_t id = 1 + 2 * uint32_t(line) + (control == mixer::Control::Mute ? 1 : 0);
            if (control == mixer::Control::Mute) {
                return mixer::ControlInfo{id, 0, 1};
            }
            return mixer::ControlInfo{id, 0, line == mixer::Line::Master ? state_->maximum : 65535};
        }
        // A control never written reads as 0, so a new card starts silent and not muted.
        std::optional<int32_t> value(uint32_t id) override { return state_->values[id]; }
        bool setValue(uint32_t id, int32_t v) override {
            state_->writes.emplace_back(id, v);
            state_->values[id] = v;
            return true;
        }

    private:
        std::shared_ptr<State> state_;
    };
    std::shared_ptr<State> state_;
};

struct VolumeMovie : MovieFixture {
    // On the simulated machine's mixer, or on `card` when given.
    explicit VolumeMovie(RangeMixers* card = nullptr) {
        // This has to come before start(), so that the screen finds the card when it opens its
        // mixer.
        if (card != nullptr) {
            installed.emplace(*card);
        }
        core::settings().AdjMainVol = true;
        start();
        writeList({file("A.avi")});
        handOver(1);
    }
    std::optional<mixer::ScopedSystem> installed;
};

// 65000 is 99.2 % and stays, while 64800 is 98.9 % and steps to 66111, which is held at 65535.
// Downwards, 1000 - 1311 is held at 0.
TEST(PlaymovieVolume, StepsUpAndDown) {
    struct Case {
        bool up;
        int32_t before;
        int32_t after;
    };
    for (const Case c : {Case{true, 65000, 65000},  // at 99 % and above nothing
                         Case{true, 64800, 65535}, Case{true, 13110, 13110 + kStep}, Case{false, 1000, 0},
                         Case{false, kStep, 0}, Case{false, 14421, 14421 - kStep}}) {
        VolumeMovie m;
        m.setMaster(c.before);
        c.up ? m.movie->VolUp() : m.movie->VolDown();
        EXPECT_EQ(m.master(), c.after) << c.before;
        // The test sets the level behind the screen's back, so the caption is compared only where
        // a step was taken.
        if (c.after != c.before) {
            EXPECT_EQ(m.movie->Vol.caption(),
                      "     Volume : " + std::to_string(int(std::lround(100.0 * c.after / 65535))) + "%");
        }
    }
}

// Half a per cent rounds away from zero, as in the audio player and the
// layout's first text (101 of 200 is 50.5 %).
TEST(PlaymovieVolume, HalfAPerCentShowsAsInTheAudioPlayer) {
    struct Case {
        bool up;
        int32_t before;
        const char* caption;
    };
    // The four steps land on 101, 101, 105 and 1 of 200, that is 50.5, 50.5, 52.5 and 0.5 %.
    // Rounding halves to even would show 50, 50, 52 and 0 instead.
    for (const Case c : {Case{true, 100, "     Volume : 51%"}, Case{false, 102, "     Volume : 51%"},
                         Case{true, 104, "     Volume : 53%"}, Case{false, 2, "     Volume : 1%"}}) {
        RangeMixers card(200);
        VolumeMovie m(&card);
        // The usual step of 1311 would cross this whole range at once; 1 lands on the half per
        // cents.
        core::settings().VolumeStep = 1;
        card.setMaster(c.before);
        c.up ? m.movie->VolUp() : m.movie->VolDown();
        EXPECT_EQ(m.movie->Vol.caption(), c.caption) << c.before;
    }
}

TEST(PlaymovieVolume, TheVolumeTextKeepsItsRightEdgeAsItGrowsAndShrinks) {
    VolumeMovie m;
    players::playmovie& p = *m.movie;
    const auto right = [&] { return p.Vol.left() + p.Vol.width(); };
    p.DoLayout();
    const int edge = right();
    EXPECT_LE(edge, p.frmInfoBar.width() - 6) << "about 7 pixels in from the bar's end";
    // One step below the top, so a single VolUp gives exactly 100 %, the widest text.
    m.setMaster(65535 - kStep);
    p.VolUp();
    ASSERT_EQ(p.Vol.caption(), "     Volume : 100%");
    const int wide = p.Vol.width();
    EXPECT_EQ(right(), edge);
    m.setMaster(kStep);
    p.VolDown();
    ASSERT_EQ(p.Vol.caption(), "     Volume : 0%");
    EXPECT_LT(p.Vol.width(), wide);
    EXPECT_EQ(right(), edge);
}

TEST(PlaymovieVolume, TheSoftMuteFadesInStepsOfItsDelayAndBack) {
    VolumeMovie m;
    m.setMaster(30000);
    // Input during the fade changes nothing.
    event::Timer during(m.f.loop, [&] {
        m.movie->VolUp();
        m.movie->domute();
    });
    // Fires about 24 times in a fade of 2900 ms, so the calls arrive while domute() is still
    // running.
    during.setInterval(120);
    during.setEnabled(true);
    auto t0 = m.f.clock.now();
    m.movie->domute();
    // From 30000 in steps of 500 the level reaches 1000 after 58 steps, the first value under 2 %
    // of 65535 (1310.7). domute() returns only once the fade is over.
    EXPECT_EQ(m.f.clock.now() - t0, 58 * 50ms);
    EXPECT_EQ(m.master(), 1000);
    EXPECT_TRUE(m.masterMuted());
    EXPECT_TRUE(m.movie->IsMuted);
    EXPECT_FALSE(m.movie->MuteFading);
    EXPECT_EQ(m.movie->Vol.caption(), "     Muted");
    // While muted a volume step is ignored, so the faded level stays as it is for the way back.
    m.movie->VolDown();
    EXPECT_EQ(m.master(), 1000);

    t0 = m.f.clock.now();
    m.movie->domute();
    EXPECT_EQ(m.f.clock.now() - t0, 58 * 50ms);
    during.setEnabled(false);
    EXPECT_EQ(m.master(), 30000);
    EXPECT_FALSE(m.masterMuted());
    EXPECT_FALSE(m.movie->IsMuted);
    EXPECT_EQ(m.movie->Vol.caption(), "     Volume : 46%");

    m.setMaster(0);
    m.movie->domute();
    EXPECT_FALSE(m.movie->IsMuted) << "nothing to mute";
}

// The fade's step is 500 on a mixer of 0..65535 and in proportion on others
// (at least 1); no level outside the range is ever asked for.
TEST(PlaymovieVolume, FadesScaleToTheMixerAndStayInItsRange) {
    struct Case {
        int32_t maximum;
        int32_t level;
        int fadeSteps;  // down
    };
    // For 1000 the step is 500 * 1000 / 65535 = 7.6, taken as 8: 500 - 60 * 8 = 20, just 2 %. For
    // 100 it is 1, and 50 needs 48 steps to reach 2. A level of 499 is less than one step, and a
    // level of 1 is already under 2 %, yet each still gets one write.
    for (const Case c :
         {Case{65535, 499, 1}, Case{65535, 1, 1}, Case{1000, 500, 60}, Case{100, 50, 48}, Case{100, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.maximum) + " at " + std::to_string(c.level));
        RangeMixers card(c.maximum);
        VolumeMovie m(&card);
        card.setMaster(c.level);
        // Taken after the screen has started, so that only the fade's own writes are counted.
        const int before = card.masterWrites();
        m.movie->domute();
        EXPECT_EQ(card.masterWrites() - before, c.fadeSteps);
        EXPECT_TRUE(card.muted());
        EXPECT_LE(card.master(), 0.02 * c.maximum);
        m.movie->domute();
        EXPECT_FALSE(card.muted());
        // The way back may end above the old level, but not above the maximum.
        EXPECT_GE(card.master(), c.level);
        EXPECT_LE(card.master(), c.maximum);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(card.outOfRange().empty()) << card.outOfRange().front();
    }
}

// A wheel turn of 120 is one notch: with an increment of 3 it adds 3 * 1311 = 3933. It also sets
// Hider back to 0, which counts as activity for the bars, and a turn of 0 changes no level.
TEST(PlaymovieVolume, TheWheelStepsTheVolumeMouseIncrementTimes) {
    for (const int32_t increment : {1, 3}) {
        VolumeMovie m;
        core::settings().MouseIncrement = increment;
        m.setMaster(13110);
        m.movie->Hider = 30;
        m.f.desktop.mouseWheel(120);
        EXPECT_EQ(m.master(), 13110 + increment * kStep);
        EXPECT_EQ(m.movie->Hider, 0);
        m.f.desktop.mouseWheel(-120);
        m.f.desktop.mouseWheel(0);
        EXPECT_EQ(m.master(), 13110);
    }
}

}  // namespace
