/*
 * Drives core::cVolume against a simulated mixer whose stored values, missing lines and refusals
 * the tests control. The constructor opens the mixer, so a missing device, a missing line or a
 * failing opening has to be arranged before the object is declared. Failures show up in three
 * places: the recorded message boxes, debug.log and the end handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Thrown by the end handler, so that a test sees the end of the program as an exception and goes
// on running.
struct ProgramEnded {};

// Declared first in each test, so it is destroyed last and the simulated mixer stays installed as
// long as a cVolume exists. The destructor removes the throwing end handler again.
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
    // The write goes nowhere and the level still reads 0. Only lastResult tells that the call
    // failed, and the other lines keep working.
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
    // The end handler throws out of the constructor, so vol never comes to exist. The menu was
    // loaded beforehand to show that the open screens are unloaded on this path.
    EXPECT_THROW(core::cVolume vol, ProgramEnded);
    const auto& shown = m.folder.messageBox().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, "Hardware Problem");
    EXPECT_EQ(shown[0].prompt, "No sound card detected.  You must install a sound card.");
    EXPECT_EQ(shown[0].style, ui::vbCritical);
    EXPECT_EQ(shown[1].title, "Drivolantix Error");
    EXPECT_NE(m.folder.read("debug.log")
                  .find("No Sound Card Detected    : You Must install a sound card :  Error number 0"),
              std::string::npos);
    EXPECT_FALSE(menu.loaded());
}

TEST(cVolume, SecondOpeningFails) {
    Machine m;
    // Only the second opening fails: one box is shown, the program is not ended and the object
    // stays usable.
    m.sim.failOpen(2);
    core::cVolume vol;
    const auto& shown = m.folder.messageBox().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Drivolantix - Mixercontrol Failure");
    EXPECT_EQ(shown[0].prompt, "Unable to open the requested device.");
    vol.VolumeLevel(42);  // the first opening is still there
    EXPECT_EQ(m.sim.stored(Line::Master, Control::Volume), 42);
}

TEST(cVolume, AFailedMixerCallIsLoggedOncePerKindUntilItSucceedsAgain) {
    Machine m;
    m.sim.removeLine(Line::Microphone);
    core::cVolume vol;
    // Reads the log afresh and cuts each entry at the first space, so "cVolume.VolumeLevel (write)
    // failed" counts as "cVolume.VolumeLevel".
    auto failures = [&] {
        const std::string log = m.folder.read("debug.log");
        std::vector<std::string> lines;
        for (size_t at = log.find("cVolume."); at != std::string::npos; at = log.find("cVolume.", at + 1)) {
            lines.push_back(log.substr(at, log.find(' ', at) - at));
        }
        return lines;
    };
    using Lines = std::vector<std::string>;

    vol.MicLevel(500);  // a line the card lacks is no failure to tell
    EXPECT_TRUE(failures().empty());

    m.sim.refuseCalls(true);
    for (int i = 0; i < 3; ++i) {
        vol.VolumeLevel(100 + i);
        vol.VolumeLevel();
        vol.WaveLevel(7);
    }
    // Nine refused calls leave three entries. Reading and writing the volume are separate kinds,
    // which is why that name appears twice.
    EXPECT_EQ(failures(), (Lines{"cVolume.VolumeLevel", "cVolume.VolumeLevel", "cVolume.WaveLevel"}));
    EXPECT_NE(m.folder.read("debug.log").find("cVolume.VolumeLevel (write) failed"), std::string::npos);
    EXPECT_TRUE(m.folder.messageBox().shown().empty()) << "still no box";

    m.sim.refuseCalls(false);
    // One successful write clears the mark for volume writes only. The next refusal adds a fourth
    // entry, and the stored level stays at 5 because the write of 6 was refused.
    vol.VolumeLevel(5);
    m.sim.refuseCalls(true);
    vol.VolumeLevel(6);  // failing again after a success: told again
    vol.WaveLevel(8);    // never succeeded since: still quiet
    EXPECT_EQ(failures().size(), 4u);
    EXPECT_EQ(failures().back(), "cVolume.VolumeLevel");
    EXPECT_EQ(m.sim.stored(Line::Master, Control::Volume), 5);
}
