#include <gtest/gtest.h>

#include "core/endprogram.h"
#include "core/formnames.h"
#include "core/volume.h"
#include "platform/mixer/SimMixer.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "support/ProgramFolder.h"

using mixer::Control;
using mixer::Line;

namespace {

struct ProgramEnded {};

struct Machine {
    testsupport::ProgramFolder folder;
    mixer::SimMixers sim;
    mixer::ScopedSystem installed{sim};
    Machine() {
        core::setEndHandler([] { throw ProgramEnded{}; });
    }
    ~Machine() { core::setEndHandler(nullptr); }
};

}  // namespace

TEST(cVolume, LevelsAndMutesOfTheMixer) {
    Machine m;
    core::cVolume vol;
    EXPECT_TRUE(m.folder.messageBox().shown().empty());
    EXPECT_EQ(vol.VolumeMin(), 0);
    EXPECT_EQ(vol.VolumeMax(), 65535);

    vol.VolumeLevel(vol.VolumeMax());
    EXPECT_EQ(vol.VolumeLevel(), vol.VolumeMax());
    vol.WaveLevel(1000);
    EXPECT_EQ(m.sim.stored(Line::Wave, Control::Volume), 1000);

    vol.VolumeMute(true);
    EXPECT_EQ(m.sim.stored(Line::Master, Control::Mute), 1);
    EXPECT_TRUE(vol.VolumeMute());
    vol.VolumeMute(false);
    EXPECT_EQ(m.sim.stored(Line::Master, Control::Mute), 0);
    m.sim.store(Line::LineIn, Control::Mute, 2);  // only a stored 1 reads as muted
    EXPECT_FALSE(vol.LineMute());
    m.sim.store(Line::CompactDisc, Control::Mute, 1);
    EXPECT_TRUE(vol.CompactDiscMute());

    // Two instances set the one mixer: the last write wins.
    core::cVolume other;
    other.VolumeLevel(5);
    EXPECT_EQ(vol.VolumeLevel(), 5);
    EXPECT_EQ(vol.CurrentVolumeMeterInput(), 0);
}

TEST(cVolume, WithoutAMicrophoneLine) {
    Machine m;
    m.sim.removeLine(Line::Microphone);
    core::cVolume vol;
    EXPECT_TRUE(m.folder.messageBox().shown().empty());
    EXPECT_EQ(vol.MicMax(), 0);
    vol.MicLevel(500);
    EXPECT_EQ(vol.MicLevel(), 0);
    EXPECT_NE(vol.lastResult(), 0);
    EXPECT_FALSE(vol.MikrofonMute());
    vol.VolumeLevel(7);
    EXPECT_EQ(vol.VolumeLevel(), 7);
}

TEST(cVolume, NoMixerDeviceEndsTheProgram) {
    Machine m;
    m.sim.removeDevice();
    ui::Form menu(core::form::kMainMenu);
    menu.Load();
    EXPECT_THROW(core::cVolume vol, ProgramEnded);
    const auto& shown = m.folder.messageBox().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Hardware Problem");
    EXPECT_EQ(shown[0].prompt, "No sound card detected.  You must install a sound card.");
    EXPECT_EQ(shown[0].style, ui::vbCritical);
    EXPECT_EQ(shown[1].title, "Drivolantix Error");
    EXPECT_NE(m.folder.read("debug.log")
                  .find("No Sound Card Detected   : You Must install a sound card :  Error number 0"),
              std::string::npos);
    EXPECT_FALSE(menu.loaded());
}

TEST(cVolume, SecondOpeningFails) {
    Machine m;
    m.sim.failOpen(2);
    core::cVolume vol;
    const auto& shown = m.folder.messageBox().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Drivolantix - Mixercontrol Failure");
    EXPECT_EQ(shown[0].prompt, "Unable to open the requested device.");
    vol.VolumeLevel(42);  // the first opening is still there
    EXPECT_EQ(m.sim.stored(Line::Master, Control::Volume), 42);
}
