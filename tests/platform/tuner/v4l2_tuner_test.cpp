/*
 * Drives tuner::V4L2Tuner against a fake kernel, so no radio hardware is touched. FakeCalls
 * answers the ioctls from a map of FakeNodes and adds a line to a log for each open, close and
 * ioctl; Rig owns that log and hands the fake over to the tuner. The tests compare the log with
 * the exact sequence they expect, so an added, dropped or reordered call fails them. Conversion to
 * tuner units is checked twice, through v4l2Units itself and through the number that reaches the
 * fake.
 */
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/tuner/V4L2Tuner.h"

namespace {

// One device node as the fake kernel knows it.
struct FakeNode {
    uint32_t caps = V4L2_CAP_RADIO | V4L2_CAP_TUNER;
    bool lowUnits = true;
    bool stereo = false;
    bool frequencyFails = false;
};

// Answers the ioctls from FakeNodes and writes down every call, in order.
class FakeCalls final : public tuner::V4L2Calls {
public:
    explicit FakeCalls(std::map<std::string, FakeNode> nodes, std::vector<std::string>& log)
        : nodes_(std::move(nodes)), log_(log) {}

    // The map is sorted by path, so the nodes are offered in name order, radio0 before radio1.
    std::vector<std::string> radioDevices() override {
        std::vector<std::string> out;
        for (const auto& n : nodes_) {
            out.push_back(n.first);
        }
        return out;
    }
    int open(const std::string& path) override {
        log_.push_back("open " + path);
        fds_[next_] = path;
        // Numbers only go up and are not used again after a close, so a stale descriptor cannot
        // pass for a newer one.
        return next_++;
    }
    void close(int fd) override {
        log_.push_back("close " + fds_.at(fd));
        fds_.erase(fd);
    }
    int ioctl(int fd, unsigned long request, void* arg) override {
        // Both at() calls throw for a descriptor that is not open, so an ioctl sent after close
        // fails the test.
        const FakeNode& n = nodes_.at(fds_.at(fd));
        switch (request) {
            case VIDIOC_QUERYCAP:
                log_.push_back("QUERYCAP");
                static_cast<v4l2_capability*>(arg)->capabilities = n.caps;
                return 0;
            case VIDIOC_G_TUNER: {
                auto* t = static_cast<v4l2_tuner*>(arg);
                log_.push_back("G_TUNER " + std::to_string(t->index));
                // With the LOW flag the tuner counts frequency in 62.5 Hz units, without it in
                // 62.5 kHz units.
                t->capability = n.lowUnits ? V4L2_TUNER_CAP_LOW : 0;
                t->rxsubchans =
                    n.stereo ? (V4L2_TUNER_SUB_STEREO | V4L2_TUNER_SUB_MONO) : V4L2_TUNER_SUB_MONO;
                return 0;
            }
            case VIDIOC_S_CTRL: {
                auto* c = static_cast<v4l2_control*>(arg);
                log_.push_back(std::string(c->id == V4L2_CID_AUDIO_MUTE ? "MUTE " : "CTRL? ") +
                               std::to_string(c->value));
                return 0;
            }
            case VIDIOC_S_FREQUENCY: {
                auto* f = static_cast<v4l2_frequency*>(arg);
                log_.push_back("S_FREQUENCY " + std::to_string(f->frequency) +
                               (f->type == V4L2_TUNER_RADIO && f->tuner == 0 ? "" : " (wrong tuner)"));
                // The call is logged before it fails, so a refused frequency still shows in the
                // log.
                return n.frequencyFails ? -1 : 0;
            }
            default:
                log_.push_back("unexpected ioctl");
                return -1;
        }
    }
    size_t openDescriptors() const { return fds_.size(); }

private:
    std::map<std::string, FakeNode> nodes_;
    std::vector<std::string>& log_;
    std::map<int, std::string> fds_;
    int next_ = 3;
};

using Log = std::vector<std::string>;

struct Rig {
    explicit Rig(std::map<std::string, FakeNode> nodes) {
        auto c = std::make_unique<FakeCalls>(std::move(nodes), log);
        // The tuner takes ownership in the next line, so this plain pointer is good only while
        // radio lives.
        calls = c.get();
        radio = std::make_unique<tuner::V4L2Tuner>(std::move(c));
    }
    // Declared before radio and so destroyed after it: the fake writes through a reference to this
    // log until the tuner is gone.
    Log log;
    FakeCalls* calls = nullptr;
    std::unique_ptr<tuner::V4L2Tuner> radio;
};

TEST(V4L2Tuner, FrequencyCodesBecomeTheTunersUnits) {
    struct Case {
        int32_t steps;
        bool low;
        uint32_t units;
    };
    // One step is 50 kHz, which is 800 low units or 0.8 of a normal one. 1754 steps give 1754 x
    // 800 = 1403200, or 1754 x 0.8 = 1403.2, rounded to 1403.
    const Case cases[] = {
        {1754, true, 1403200}, {1754, false, 1403},  // 87.7 MHz; 1403.2 to the nearest unit
        {1930, true, 1544000}, {1930, false, 1544},  // 96.5 MHz
        {2158, true, 1726400}, {2158, false, 1726},  // 107.9 MHz; 1726.4
        {2157, false, 1726},   {0, true, 0},         // 1725.6 rounds up; nothing below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + (c.low ? " low" : ""));
        EXPECT_EQ(tuner::v4l2Units(c.steps, c.low), c.units);
        Rig r({{"/dev/radio0", FakeNode{.lowUnits = c.low}}});
        ASSERT_TRUE(r.radio->open());
        EXPECT_TRUE(r.radio->setFrequency(c.steps));
        EXPECT_EQ(r.log.back(), "S_FREQUENCY " + std::to_string(c.units));
    }
}

TEST(V4L2Tuner, TakesTheFirstNodeThatIsARadioTuner) {
    Rig r({{"/dev/radio0", FakeNode{.caps = V4L2_CAP_VIDEO_CAPTURE}},
           {"/dev/radio1", FakeNode{.caps = V4L2_CAP_RADIO}},
           {"/dev/radio2", FakeNode{}},
           {"/dev/radio3", FakeNode{}}});
    ASSERT_TRUE(r.radio->open());
    EXPECT_EQ(r.radio->device(), "/dev/radio2");
    // radio0 is no radio and radio1 lacks the tuner flag, so each is closed before the next is
    // opened. radio2 has both and stays open, and radio3 is not touched.
    EXPECT_EQ(r.log, (Log{"open /dev/radio0", "QUERYCAP", "close /dev/radio0", "open /dev/radio1", "QUERYCAP",
                          "close /dev/radio1", "open /dev/radio2", "QUERYCAP", "G_TUNER 0"}));

    Rig none({{"/dev/radio0", FakeNode{.caps = V4L2_CAP_VIDEO_CAPTURE}}});
    EXPECT_FALSE(none.radio->open());
    EXPECT_FALSE(none.radio->setFrequency(1930));
    EXPECT_FALSE(none.radio->stereo());
    EXPECT_EQ(none.calls->openDescriptors(), 0u);
}

TEST(V4L2Tuner, StaysOpenWhilePoweredAndClosesOnceOff) {
    Rig r({{"/dev/radio0", FakeNode{.stereo = true}}});
    // The player's brackets: open, power on, tune, close; later tune again; then off.
    ASSERT_TRUE(r.radio->open());
    r.radio->setPower(true);
    r.radio->setFrequency(1930);
    r.radio->close();
    // Closing while the power is on keeps the descriptor, and the next open() takes it up again.
    EXPECT_EQ(r.calls->openDescriptors(), 1u);
    ASSERT_TRUE(r.radio->open());
    EXPECT_TRUE(r.radio->stereo());
    r.radio->close();
    ASSERT_TRUE(r.radio->open());
    r.radio->setPower(false);
    r.radio->close();
    EXPECT_EQ(r.calls->openDescriptors(), 0u);
    // Three open() calls leave a single "open" line. The second G_TUNER comes from stereo(), and
    // the device is closed only by the close() that follows the mute.
    EXPECT_EQ(r.log, (Log{"open /dev/radio0", "QUERYCAP", "G_TUNER 0", "MUTE 0", "S_FREQUENCY 1544000",
                          "G_TUNER 0", "MUTE 1", "close /dev/radio0"}));

    // Unpowered, every bracket opens and closes the device.
    ASSERT_TRUE(r.radio->open());
    r.radio->close();
    EXPECT_EQ(r.calls->openDescriptors(), 0u);
}

TEST(V4L2Tuner, ReportsFailedTuningAndMonoReception) {
    Rig r({{"/dev/radio0", FakeNode{.stereo = false, .frequencyFails = true}}});
    ASSERT_TRUE(r.radio->open());
    EXPECT_FALSE(r.radio->setFrequency(1930));
    EXPECT_FALSE(r.radio->stereo());
    r.radio->close();
}

}  // namespace
