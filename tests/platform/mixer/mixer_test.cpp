/*
 * Tests the mixer on the machine's real ALSA card and on a simulated device. Both work alike: open
 * a device by index, find a control by line and kind, then read or write its value by the
 * control's id. What the ALSA test expects depends on whether the machine has a card, so it passes
 * on either sort of machine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/mixer/AlsaMixer.h"
#include "platform/mixer/SimMixer.h"

namespace {

// A file that cannot be opened or is empty counts as no card, just like one whose first line says
// so.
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
            // This changes the level of the real machine, so the old one is kept and put back at
            // the end of the block. The checks in between are EXPECTs, which do not leave the test
            // early.
            auto before = m->value(master->id);
            ASSERT_TRUE(before);
            // A level past either bound lands on it.
            EXPECT_TRUE(m->setValue(master->id, master->maximum + 1000));
            EXPECT_EQ(m->value(master->id), master->maximum);
            EXPECT_TRUE(m->setValue(master->id, master->minimum - 1000));
            EXPECT_EQ(m->value(master->id), master->minimum);
            m->setValue(master->id, *before);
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
    // Written through one opening and read through the other: the values belong to the device, not
    // to the opening.
    EXPECT_EQ(b->value(vol->id), 1234);
    EXPECT_FALSE(a->value(0));
    EXPECT_FALSE(a->setValue(999, 1));

    sim.removeLine(mixer::Line::Microphone);
    EXPECT_FALSE(a->findControl(mixer::Line::Microphone, mixer::Control::Mute));
    // Fails just the next opening; the one after it works again.
    sim.failOpen(1);
    EXPECT_FALSE(sim.open(0));
    EXPECT_TRUE(sim.open(0));
    sim.removeDevice();
    EXPECT_FALSE(sim.open(0));
}

TEST(SimMixers, LevelsOutsideAControlsBoundsAreClamped) {
    mixer::SimMixers sim;
    auto m = sim.open(0);
    ASSERT_TRUE(m);
    auto vol = m->findControl(mixer::Line::Master, mixer::Control::Volume);
    auto mute = m->findControl(mixer::Line::Master, mixer::Control::Mute);
    ASSERT_TRUE(vol && mute);
    struct Case {
        uint32_t id;
        int32_t set;
        int32_t stored;
    };
    // Volume runs from 0 to 65535 and mute from 0 to 1. A value outside still counts as set and
    // lands on the nearer bound, as 70000 on 65535 and 2 on 1.
    for (const Case& c : {Case{vol->id, 70000, 65535}, Case{vol->id, -5, 0}, Case{vol->id, 65535, 65535},
                          Case{vol->id, 300, 300}, Case{mute->id, 2, 1}, Case{mute->id, -1, 0}}) {
        EXPECT_TRUE(m->setValue(c.id, c.set));
        EXPECT_EQ(m->value(c.id), c.stored) << "set " << c.set;
    }
}
