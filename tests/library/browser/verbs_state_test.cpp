// The verbs by the screen's state: the volume in every state, and moving
// ahead into a folder's tree.
#include <gtest/gtest.h>

#include "LibraryFixture.h"
#include "core/volume.h"
#include "platform/ui/Input.h"

namespace {

namespace fs = std::filesystem;
using testsupport::LibraryFixture;
using Rows = std::vector<std::string>;

TEST(LibraryVerbState, TheVolumeStepsInEveryStateThroughTheMixer) {
    LibraryFixture l;
    l.open();
    core::Settings& s = core::settings();
    core::cVolume volume;
    const int32_t max = volume.VolumeMax();
    struct Case {
        int16_t swappedFrom;
        int32_t step, level;
        bool up;
        int32_t after;
    } cases[] = {
        {0, 1000, 30000, false, 29000},                             // opened from the main menu: lowers too
        {1, 1000, 30000, false, 29000}, {0, 1000, 1000, false, 0},  // one step or less: silence
        {2, 1000, 500, false, 0},       {0, 1000, 30000, true, 31000},
        {0, 1000, max, true, max},   // within 1 % of the maximum: nothing
        {0, 0, 30000, true, 30000},  // no player has set the step yet
    };
    for (const Case& c : cases) {
        s.SwappedFrom = c.swappedFrom;
        s.VolumeStep = c.step;
        volume.VolumeLevel(c.level);
        c.up ? l.lib->VolUp() : l.lib->VolDown();
        EXPECT_EQ(volume.VolumeLevel(), c.after)
            << "from " << c.level << (c.up ? " up" : " down") << ", SwappedFrom " << c.swappedFrom;
    }
    s.SwappedFrom = 0;

    // The wheel as volume: one turn, three steps; none while a fill runs.
    s.MouseFunction = 1;
    s.MouseIncrement = 3;
    s.VolumeStep = 1000;
    volume.VolumeLevel(30000);
    l.lib->MouseHelper1_MouseWheel(120);
    EXPECT_EQ(volume.VolumeLevel(), 33000);
    l.lib->MouseHelper1_MouseWheel(-120);
    EXPECT_EQ(volume.VolumeLevel(), 30000);
    s.IsBusy = true;
    l.lib->MouseHelper1_MouseWheel(-120);
    EXPECT_EQ(volume.VolumeLevel(), 30000);
    s.IsBusy = false;
}

TEST(LibraryVerbState, MoveAheadListsAFolderTreeAndLeavesPlayListsAlone) {
    LibraryFixture l;
    core::Settings& s = core::settings();
    const std::string m = l.media().string();
    l.song("Rock/Sub/a.mp3", "Ay", "");
    mediatree::writeFile(l.media() / "Mix.m3u", "x\n");
    s.AudioExt = {"MP3"};
    l.open();
    const Rows root = l.rows();
    l.lib->UCListBox.SelectItem(l.lib->UCListBox.MatchItem("FILE:" + m + "/Mix.m3u"));
    l.lib->MoveAhead();
    EXPECT_EQ(l.rows(), root) << "a play list does nothing";

    l.lib->UCListBox.SelectItem(l.lib->UCListBox.MatchItem("PATH:" + m + "/Rock"));
    l.lib->MoveAhead();
    EXPECT_EQ(l.rows(), (Rows{"<...> => PATH:" + m, "Ay => FILE:" + m + "/Rock/Sub/a.mp3"}));
    EXPECT_EQ(l.lib->lblCurrentFolderStatus.caption(), "Recurse Folder: /Rock");
    EXPECT_FALSE(s.IsBusy);
    EXPECT_EQ(l.log().find("is not available"), std::string::npos) << l.log();
}

}  // namespace
