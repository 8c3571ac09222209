/*
 * Checks the texts the player shows for what is playing and how it passes them on to other
 * screens. The first tests set a mode and a selected row, call UpdateScreen and read the labels
 * back; the layout tests call the artist label's fitting and the volume overlay directly. The last
 * one replaces two screens with recorders to see which of them a push reaches. Labels and times
 * are filled with old values beforehand, so a result shows whether the call cleared, replaced or
 * kept them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "controls/ListMath.h"
#include "core/settings.h"
#include "shell/screens/ExtAppToolsScreen.h"
#include "shell/screens/GpsScreen.h"

namespace {

using testsupport::PlayerFixture;
using testsupport::StatusFixture;
using testsupport::title;
using Texts = std::vector<std::string>;

// Records its call in a list held by reference, which it shares with the GPS recorder, so the list
// also shows the order of calls between the two screens.
struct ToolBar : shell::ExtAppToolsScreen {
    explicit ToolBar(Texts& calls) : calls_(calls) {}
    void SetExtAppText() override { calls_.push_back("ExtAppTools.SetExtAppText"); }
    Texts& calls_;
};

// ReShow is left empty so that showing this screen adds nothing to the list; only the two calls
// that a push can make are recorded.
struct Gps : shell::GpsScreen {
    explicit Gps(Texts& calls) : calls_(calls) {}
    void ReShow(int32_t) override {}
    void SetfrmGPSText() override { calls_.push_back("frmGPS.SetfrmGPSText"); }
    void ReDrawStatus() override { calls_.push_back("frmGPS.ReDrawStatus"); }
    Texts& calls_;
};

TEST(Playmp3NowPlaying, ADiscTrackShowsItsListTextAndNoArtistOrBitRate) {
    StatusFixture p;
    p.player->MediaType = 3;
    p.rows({"/media/cdrom0/Track02.cda", "/media/cdrom0/Track03.cda"});
    // Rows count from 0, so this is Track03.cda, and the title expected below is the row's list
    // text, not the file's name.
    p.player->UCListBox.SelectItem(1);
    p.player->artistlabel.setCaption("Old artist");
    p.player->lblBitRate.setCaption("128 KB/s");
    p.player->dTrackPos = 42;
    p.player->UpdateScreen();
    EXPECT_EQ(title(*p.player), "Row 1");
    EXPECT_EQ(p.player->artistlabel.caption(), "");
    EXPECT_EQ(p.player->lblBitRate.caption(), "");
    EXPECT_EQ(p.player->dTrackPos, 42) << "the track time is left to the status timer";
}

TEST(Playmp3NowPlaying, AFileShowsItsTagAndTheBitRateAndTheTimeIsReadAgain) {
    StatusFixture p;
    const auto song = p.media() / "Song.mp3";
    p.f.folder.write("media/Song.mp3", testsupport::mp3WithPicture("Night Drive", "The Band"));
    p.player->MediaType = 3;
    p.player->VolumeSerial = 7;  // tied to a disc: the cover is left alone
    p.rows({song.string()});
    // A rate of 0 means there is nothing to show, so the label must end up empty rather than read
    // 0 KB/s. Running it second also proves that the 192 KB/s of the first pass is cleared.
    for (int rate : {192, 0}) {
        p.dxamp.bitRate = rate;
        // Set again in each pass, because UpdateScreen resets both values: -1 for the position and
        // 0 for the length.
        p.player->dTrackPos = 42;
        p.player->dTracklen = 100;
        p.player->UpdateScreen();
        EXPECT_EQ(title(*p.player), "Night Drive");
        EXPECT_EQ(p.player->artistlabel.caption(), "The Band");
        EXPECT_EQ(p.player->ArtistShade.caption(), "The Band");
        EXPECT_EQ(p.player->lblBitRate.caption(), rate == 0 ? "" : "192 KB/s");
        EXPECT_EQ(p.player->dTrackPos, -1);
        EXPECT_EQ(p.player->dTracklen, 0);
    }
}

TEST(Playmp3NowPlaying, NothingChangesOnTheRadio) {
    StatusFixture p;
    p.rows({"/x/Song.mp3"});
    for (int mode : {1, 2, 0}) {
        p.player->MediaType = mode;
        // The same label carries the radio's own text in these modes, so an update meant for files
        // must not overwrite it.
        p.player->lblBitRate.setCaption("Stereo");
        p.player->UpdateScreen();
        EXPECT_EQ(p.player->lblBitRate.caption(), "Stereo") << mode;
    }
}

TEST(Playmp3NowPlaying, TheArtistLabelKeepsItsMiddleWhenItsLinesChange) {
    StatusFixture p;
    ui::Label& artist = p.player->artistlabel;
    artist.setAutoSize(true);
    artist.move({100, 200, 300, 20});
    p.player->FitArtistLabel("One line");
    // Taken after the first fitting and not from the 200 above, since changing from the height of
    // 20 to that of one line may already have moved the label.
    const int top = artist.top();
    const int line = artist.height();
    p.player->FitArtistLabel("Two\r\nlines");
    ASSERT_EQ(artist.height(), 2 * line);
    EXPECT_EQ(artist.top(), top - controls::cint(line * 0.5));
    EXPECT_EQ(p.player->ArtistShade.top(), artist.top() + 3);
    p.player->FitArtistLabel("Back to one");
    // Must be exactly the first top again; a rounding error left behind here would let the label
    // drift with each change of track.
    EXPECT_EQ(artist.top(), top);
    EXPECT_EQ(p.player->ArtistShade.top(), top + 3);
}

TEST(Playmp3NowPlaying, TheVolumeOverlayTrimsTheListTitle) {
    for (bool animation : {false, true}) {
        StatusFixture p;
        core::settings().UseAnimation = animation;
        p.player->lbPlayListTitle.setAutoSize(true);
        // The title spans 30 to 530 and the overlay begins at 480, so the two overlap until the
        // title is trimmed.
        p.player->lbPlayListTitle.move({30, 0, 500, 20});
        p.player->Vol.move({480, 0, 100, 20});
        p.player->showvol();
        EXPECT_TRUE(p.player->Vol.visible());
        // An auto-sized label takes its width from its caption, so the trimmed width holds only
        // with this turned off.
        EXPECT_FALSE(p.player->lbPlayListTitle.autoSize());
        EXPECT_EQ(p.player->lbPlayListTitle.width(), animation ? 480 : 470);
    }
}

TEST(Playmp3NowPlaying, ThePushReachesOnlyLoadedScreensAndLogsOnlyAMissingOneItNeeds) {
    {
        PlayerFixture p;  // neither screen exists
        p.start();
        p.player->PushNowPlaying();
        EXPECT_EQ(p.log().find("is not available"), std::string::npos);
        // The same missing screen is now the current one, which turns a silent skip into a log
        // entry.
        core::settings().CurrentForm = "frmGPS";
        p.player->PushNowPlaying();
        EXPECT_NE(p.log().find("The screen frmGPS is not available"), std::string::npos);
    }
    {
        PlayerFixture p;
        Texts calls;
        p.factories[core::form::kExtAppTools] = [&] { return std::make_unique<ToolBar>(calls); };
        p.factories[core::form::kGps] = [&] { return std::make_unique<Gps>(calls); };
        p.start();
        // An instance can exist without being loaded. The push must pass it by, and must not load
        // it as a side effect.
        p.forms->instance(core::form::kExtAppTools);  // made, never loaded
        p.forms->create(core::form::kGps);
        p.player->PushNowPlaying();
        EXPECT_EQ(calls, (Texts{"frmGPS.SetfrmGPSText"}));
        EXPECT_FALSE(p.forms->instance(core::form::kExtAppTools)->loaded());

        calls.clear();
        p.forms->create(core::form::kExtAppTools);
        core::settings().CurrentForm = "frmGPS";
        p.player->PushNowPlaying();
        // One call for the tool bar and two for the GPS screen, whose status is redrawn only when
        // it is the current form, and after its text has been set.
        EXPECT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls.back(), "frmGPS.ReDrawStatus");
        EXPECT_EQ(p.log().find("is not available"), std::string::npos);
    }
}

}  // namespace
