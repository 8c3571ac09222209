#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/mixer/AlsaMixer.h"
#include "platform/mixer/SimMixer.h"

namespace {

bool machineHasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

}  // namespace

TEST(AlsaMixers, ReportsNoDeviceOnAMachineWithoutSoundCard) {
    mixer::AlsaMixers alsa;
    auto m = alsa.open(0);
    if (machineHasSoundCard()) {
        ASSERT_TRUE(m);
        // A card has a master line; its bounds are its own.
        auto master = m->findControl(mixer::Line::Master, mixer::Control::Volume);
        if (master) {
            EXPECT_LE(master->minimum, master->maximum);
            EXPECT_TRUE(m->value(master->id));
        }
        EXPECT_FALSE(m->value(0));
    } else {
        EXPECT_FALSE(m);
    }
    EXPECT_FALSE(alsa.open(64));
}

TEST(SimMixers, OpeningsShareOneDevice) {
    mixer::SimMixers sim;
    auto a = sim.open(0);
    auto b = sim.open(0);
    ASSERT_TRUE(a && b);
    auto vol = a->findControl(mixer::Line::Wave, mixer::Control::Volume);
    ASSERT_TRUE(vol);
    EXPECT_TRUE(a->setValue(vol->id, 1234));
    EXPECT_EQ(b->value(vol->id), 1234);
    EXPECT_FALSE(a->value(0));
    EXPECT_FALSE(a->setValue(999, 1));

    sim.removeLine(mixer::Line::Microphone);
    EXPECT_FALSE(a->findControl(mixer::Line::Microphone, mixer::Control::Mute));
    sim.failOpen(1);
    EXPECT_FALSE(sim.open(0));
    EXPECT_TRUE(sim.open(0));
    sim.removeDevice();
    EXPECT_FALSE(sim.open(0));
}
