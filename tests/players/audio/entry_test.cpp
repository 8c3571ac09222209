/*
 * Drives the player through its ways in (ReShow, ReDisplay) and out (doquit, Swap, Unload), and
 * checks the state left behind. A test fills the hand-over fields on the player, calls an entry,
 * and reads what the recorded list load saw, along with the log, the mixer, the radio and the
 * messages sent to the player program. The settings object and settings.ini are shared between the
 * player, the menu and the library, so they must be prepared before the entry that reads them.
 * MediaType is the mode asked for and currentMode the mode entered; leaving for the main menu sets
 * both to 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ControlsSupport.h"
#include "RecordingScreens.h"
#include "core/ini.h"
#include "platform/mixer/SimMixer.h"
#include "playerlink/protocol.h"

namespace {

using testsupport::EntryFixture;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The whole message has to equal the number, so a command is not mistaken for another whose digits
// merely contain it.
bool received(const EntryFixture& p, int32_t command) {
    const auto all = p.dxamp.received();
    return std::find(all.begin(), all.end(), std::to_string(command)) != all.end();
}

// Requests are recorded with their parameter behind a colon, so this matches only a request sent
// with parameter 0 and never a plain command of the same number.
bool receivedRequest(const EntryFixture& p, int32_t request) {
    const auto all = p.dxamp.received();
    return std::find(all.begin(), all.end(), std::to_string(request) + ":0") != all.end();
}

TEST(Playmp3Entry, ReShowEntersFilesModeAndHandsTheQueueToTheListLoad) {
    EntryFixture p;
    p.f.folder.write("winamp.ini", "[winamp]\nShuffle=-1\n");
    // Track 2 and position 95 differ from the fixture's defaults, so finding them in the recorded
    // load shows that the entry passed them on before anything reset them.
    p.handOverQueue("/media/a.mp3\n", 2);
    p.player->ResumePlaying = true;
    p.player->CurrentPosition = 95;
    p.player->ReShow();

    const core::Settings& s = core::settings();
    // This stops the test when no load was recorded, since loads[0] below would then read past the
    // end of the vector.
    ASSERT_EQ(p.rec->loads.size(), 1u);
    EXPECT_EQ(p.rec->loads[0].TrackNo, 2);
    EXPECT_EQ(p.rec->loads[0].CurrentPosition, 95);
    EXPECT_TRUE(p.rec->loads[0].ResumePlaying);
    EXPECT_EQ(p.player->currentMode, 3);
    EXPECT_TRUE(p.player->FormIsLoadedCompletely);
    EXPECT_FALSE(s.IsBusy);
    EXPECT_EQ(s.CurrentForm, "playmp3");
    EXPECT_TRUE(p.player->onScreen());
    EXPECT_FALSE(shell::menuForm(*p.forms).onScreen());
    EXPECT_TRUE(p.player->Timer2.enabled());
    EXPECT_FALSE(p.player->Frame1.visible());
    // The title was handed over as My_List: the label shows a blank for the underscore.
    EXPECT_EQ(p.player->lbPlayListTitle.caption(), "My List");
    EXPECT_TRUE(p.player->bShuffle);
    EXPECT_TRUE(p.player->lblShuffle.visible());
    EXPECT_TRUE(contains(p.log(), "winamp.ini shuffle=-1"));
    EXPECT_EQ(p.player->dTrackPos, -1);
    EXPECT_TRUE(s.AppReady);
}

// Modes 0 and 4 have no audio source to prepare, yet the list load still runs once with the mode
// unchanged, and the form still counts as completely loaded.
TEST(Playmp3Entry, AModeWithoutEngineRunsOnlyTheCommonSteps) {
    for (const int32_t mode : {0, 4}) {
        SCOPED_TRACE(mode);
        EntryFixture p;
        p.player->MediaType = mode;
        p.player->ReShow();
        ASSERT_EQ(p.rec->loads.size(), 1u);
        EXPECT_EQ(p.rec->loads[0].MediaType, mode);
        EXPECT_EQ(p.player->currentMode, mode);
        EXPECT_TRUE(p.radio.actions.empty());
        EXPECT_TRUE(p.player->FormIsLoadedCompletely);
        EXPECT_EQ(core::settings().CurrentForm, "playmp3");
    }
}

// A queue the player cannot enter with goes back to the main menu: no fatal
// report, input not left dead.
TEST(Playmp3Entry, MissingOrEmptyQueueGoesBackToTheMainMenu) {
    for (const bool exists : {false, true}) {
        SCOPED_TRACE(exists ? "empty file" : "no file");
        EntryFixture p;
        // Writes an empty queue file, which the first case then deletes. Both must end alike: the
        // list load is never reached and the mode is given up.
        p.handOverQueue("");
        if (!exists) {
            std::filesystem::remove(p.queuePath());
        }
        p.player->ReShow();

        const core::Settings& s = core::settings();
        EXPECT_TRUE(p.f.folder.messageBox().shown().empty());
        EXPECT_TRUE(contains(p.log(), "is missing or empty: back to the main menu"));
        EXPECT_FALSE(s.IsBusy);
        EXPECT_EQ(s.CurrentForm, "drivolantix");
        EXPECT_TRUE(shell::menuForm(*p.forms).onScreen());
        EXPECT_FALSE(p.player->onScreen());
        EXPECT_EQ(p.player->MediaType, 0);
        EXPECT_EQ(p.player->currentMode, 0);
        EXPECT_TRUE(p.rec->loads.empty());
    }
}

// The safe level of 36 per cent is 65535 * 0.36 = 23592.6, rounded to 23593. It is a ceiling and
// not a target: a master at 60000 comes down to it, one at 10000 stays. Once it has been applied,
// a stored 50000 is restored in full.
TEST(Playmp3Entry, RestoresTheVolumeWithinTheSafeLevel) {
    struct Case {
        const char* name;
        bool split;
        bool adjMainVol;
        bool alreadyApplied;
        const char* stored;  // nullptr: no Volume key
        int32_t masterBefore;
        int32_t masterAfter;
        int32_t waveAfter;  // -1: not checked
    };
    const Case cases[] = {
        {"split, safe level caps the stored one", true, true, false, "50000", 10000, 23593, -1},
        {"split, safe level applied already", true, true, true, "50000", 10000, 50000, -1},
        {"split, wave takes the old master first", true, false, true, "50000", 30000, 50000, 30000},
        {"split, nothing stored keeps the level", true, true, true, nullptr, 40000, 40000, -1},
        {"master above the safe level", false, true, false, nullptr, 60000, 23593, -1},
        {"master below the safe level", false, true, false, nullptr, 10000, 10000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture p;
        core::Settings& s = core::settings();
        s.UseSplitVolume = c.split;
        s.AdjMainVol = c.adjMainVol;
        s.safevolume = true;
        s.safevol_value = 36;
        s.SafeVolumeApplied = c.alreadyApplied;
        if (c.stored != nullptr) {
            // The stored level must be in the file before ReShow, which reads it while entering.
            core::WriteINI(p.f.folder.file("settings.ini"), "audio_player", "Volume", c.stored);
        }
        p.f.machine.mixer.store(mixer::Line::Master, mixer::Control::Volume, c.masterBefore);
        // The wave line starts at 1, so the 30000 expected in the third case can only be the old
        // master level. That also proves the order: wave takes the master's value before the
        // master is raised to 50000.
        p.f.machine.mixer.store(mixer::Line::Wave, mixer::Control::Volume, 1);
        p.handOverQueue("/media/a.mp3\n");
        p.player->ReShow();
        EXPECT_EQ(p.f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Volume), c.masterAfter);
        if (c.waveAfter >= 0) {
            EXPECT_EQ(p.f.machine.mixer.stored(mixer::Line::Wave, mixer::Control::Volume), c.waveAfter);
        }
        // The flag is set even where the level was already low enough, so the ceiling is not
        // imposed again on a later entry.
        EXPECT_TRUE(s.SafeVolumeApplied);
    }
}

TEST(Playmp3Entry, VolumeStepAndOverlayWithAndWithoutAMasterMaximum) {
    EXPECT_EQ(players::VolumeCaption(32768, 65535), "      Volume : 50%");
    {
        EntryFixture p;
        p.handOverQueue("/media/a.mp3\n");
        p.player->ReShow();
        EXPECT_EQ(core::settings().VolumeStep, 1311);  // 65535 / 50 = 1310.7
    }
    {
        // No master control: the maximum reads 0.
        EntryFixture p;
        // The line has to go before the entry, which reads the maximum. With a maximum of 0 the
        // caption must not divide by it, and the step, which would come out as 0, is held at 1 or
        // more.
        p.f.machine.mixer.removeLine(mixer::Line::Master);
        core::settings().VolumeStep = 0;
        p.handOverQueue("/media/a.mp3\n");
        p.player->ReShow();
        EXPECT_EQ(p.player->Vol.caption(), "      Volume : 0%");
        EXPECT_GE(core::settings().VolumeStep, 1);
        EXPECT_TRUE(p.player->FormIsLoadedCompletely);
    }
    {
        // Half a per cent shows on entry as after a step: 101 of 200.
        EntryFixture p;
        testsupport::RecordingMixers card(200);
        // The scoped installation ends with this block, before the card it points to is destroyed,
        // because locals go in reverse order.
        mixer::ScopedSystem installed(card);
        card.setMaster(101);
        p.handOverQueue("/media/a.mp3\n");
        p.player->ReShow();
        // 101 of 200 is 50.5 per cent and must round up to 51. Rounding halves to the even number
        // would give 50.
        EXPECT_EQ(p.player->Vol.caption(), "      Volume : 51%");
    }
}

TEST(Playmp3Entry, ASkinWithoutThePausePictureKeepsTheButtonsPicture) {
    EntryFixture p;
    const auto skin = p.f.folder.path() / "skins" / "Zoveze";
    const auto play = ui::Picture::load(skin / "play.gif");
    ASSERT_TRUE(play);
    std::filesystem::remove(skin / "pause.gif");
    std::filesystem::remove(skin / "shuffle.gif");
    std::filesystem::remove(skin / "shufflesel.gif");
    // Both buttons get a known picture first, so its width afterwards shows that the missing files
    // left the pause button's picture in place rather than blanking it.
    p.player->TSPauseBtn.setPicture(*play);
    p.player->TSshuffleBtn.setPicture(*play);
    // Entering must clear a pause left from before, even though the picture that goes with it
    // cannot be loaded.
    p.player->pause = true;
    p.handOverQueue("/media/a.mp3\n");
    p.player->ReShow();
    EXPECT_TRUE(p.f.folder.messageBox().shown().empty());
    EXPECT_TRUE(p.player->TSPauseBtn.picture().hasBitmap());
    EXPECT_EQ(p.player->TSPauseBtn.picture().width(), play->width());
    EXPECT_TRUE(p.player->TSshuffleBtn.picture().hasBitmap());
    EXPECT_FALSE(p.player->pause);
    EXPECT_TRUE(p.player->FormIsLoadedCompletely);
}

TEST(Playmp3Entry, XMWaitsEndAfterTheirBoundsAndTheEntryGoesOn) {
    EntryFixture p(true);
    ASSERT_NE(p.xm, nullptr);
    // The form is loaded before its flags are set, and powerOn then tells the entry that the
    // receiver is already running.
    p.xm->Load();
    p.xm->powerOn = true;
    p.xm->requestStandby = true;   // never leaves standby
    p.xm->hasChannelList = false;  // never completes
    p.player->MediaType = shell::mediatype::kXmRadio;
    // Neither flag ever changes, so both waits run to their bounds of 10 and 60 seconds. Each one
    // logs its line and lets the entry go on, or the busy flag would keep input dead.
    p.player->ReShow();
    EXPECT_TRUE(contains(p.log(), "still going to standby after 10 seconds"));
    EXPECT_TRUE(contains(p.log(), "channel list was not complete after 60 seconds"));
    EXPECT_TRUE(p.player->FormIsLoadedCompletely);
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_EQ(p.player->currentMode, 2);
    EXPECT_EQ(p.rec->loads.size(), 1u);
}

TEST(Playmp3Entry, XMEntryLoadsAReceiverThatIsOff) {
    EntryFixture p(true);
    // The complete channel list spares the entry its long wait, and powerOn is left unset so that
    // the entry has to load the form itself.
    p.xm->hasChannelList = true;
    p.player->MediaType = shell::mediatype::kXmRadio;
    // The player program is playing when the radio is chosen, so the entry has to send it a stop.
    p.dxamp.state = dxamp::kStatePlaying;
    p.player->ReShow();
    EXPECT_EQ(p.xm->loads, 1);
    EXPECT_TRUE(received(p, dxamp::kStop));
}

TEST(Playmp3Entry, FMEntryPowersAndTunesTheReceiver) {
    EntryFixture p;
    core::WriteINI(p.f.folder.file("settings.ini"), "dlink_tuner", "currentfreq", "101.1");
    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->ReShow();
    EXPECT_DOUBLE_EQ(p.player->Freq, 101.1);
    EXPECT_TRUE(core::settings().FMRadioOn);
    // The receiver takes the frequency in twentieths of a megahertz: 101.1 * 20 = 2022. It is
    // opened, powered and tuned in that order, and closed again afterwards.
    EXPECT_EQ(p.radio.actions, (std::vector<std::string>{"open", "power on", "frequency 2022", "close"}));
    EXPECT_EQ(p.player->currentMode, 1);
}

TEST(Playmp3Entry, FMEntryWithABadFrequencyOrNoTunerSaysSo) {
    {
        EntryFixture p;
        // A stored frequency that is no number falls back to this edge, and 87.7 * 20 gives the
        // 1754 sent to the receiver.
        core::settings().minfreq = 87.7;
        core::WriteINI(p.f.folder.file("settings.ini"), "dlink_tuner", "currentfreq", "abc");
        p.player->MediaType = shell::mediatype::kFmRadio;
        p.player->ReShow();
        EXPECT_DOUBLE_EQ(p.player->Freq, 87.7) << "the band's low edge";
        EXPECT_EQ(p.radio.actions, (std::vector<std::string>{"open", "power on", "frequency 1754", "close"}));
        EXPECT_NE(p.log().find("is not a number"), std::string::npos);
    }
    {
        EntryFixture p;
        p.radio.present = false;
        // A decimal comma is accepted and reads as 96.5. The frequency is kept although no tuner
        // is found, but the radio is not marked as on.
        core::WriteINI(p.f.folder.file("settings.ini"), "dlink_tuner", "currentfreq", "96,5");
        p.player->MediaType = shell::mediatype::kFmRadio;
        p.player->ReShow();
        EXPECT_DOUBLE_EQ(p.player->Freq, 96.5);
        EXPECT_FALSE(core::settings().FMRadioOn);
        EXPECT_EQ(p.player->artistlabel.caption(), "FM tuner not found");
        EXPECT_NE(p.log().find("FM tuner not found"), std::string::npos);
    }
}

TEST(Playmp3Entry, DoquitSavesStopsAndGoesToTheMainMenu) {
    EntryFixture p;
    // Never entered: nothing but the busy notice goes.
    p.player->lbLoading.setVisible(true);
    p.player->doquit();
    EXPECT_FALSE(p.player->lbLoading.visible());
    // No volume is saved by a quit without an entry, since the player never took the level over.
    EXPECT_EQ(p.setting("audio_player", "Volume"), "");

    p.handOverQueue("/media/a.mp3\n");
    p.player->ReShow();
    p.player->ilistSel = 3;
    // Drops the messages of the entry, so the stop and the cleared list found below were sent by
    // doquit.
    p.dxamp.clear();
    p.player->doquit();
    EXPECT_TRUE(receivedRequest(p, dxamp::kClearPlaylist));
    EXPECT_TRUE(received(p, dxamp::kStop));
    EXPECT_EQ(p.setting("audio_player", "CurrentTrack"), "3");
    // The mode is saved before it is cleared: the file holds 3 while the fields checked next are
    // already 0.
    EXPECT_EQ(p.setting("main", "LastPlayMode"), "3");
    EXPECT_EQ(p.player->MediaType, 0);
    EXPECT_EQ(p.player->currentMode, 0);
    EXPECT_FALSE(p.player->ResumePlaying);
    EXPECT_FALSE(p.player->Timer2.enabled());
    EXPECT_EQ(core::settings().CurrentForm, "drivolantix");
    EXPECT_FALSE(p.player->onScreen());
}

// Mode 1 is a visualisation the player started, so doquit toggles it off once; mode 2 is left
// alone. In both cases the quit goes no further and the player keeps its list and stays the
// current form.
TEST(Playmp3Entry, DoquitDuringTheVisualisationOnlyEndsItWhenThePlayerStartedIt) {
    for (const int32_t visMode : {1, 2}) {
        EntryFixture p;
        p.handOverQueue("/media/a.mp3\n");
        p.player->ReShow();
        p.player->VisIsOnscreen = true;
        p.player->VisMode = visMode;
        p.player->doquit();
        EXPECT_EQ(p.rec->visToggles, visMode == 1 ? 1 : 0);
        EXPECT_EQ(p.player->MediaType, 3);
        EXPECT_EQ(core::settings().CurrentForm, "playmp3");
    }
}

// The list load gives up on the player program and quits inside the entry:
// the driver lands in the main menu, not on an idle player.
TEST(Playmp3Entry, AQuitDuringTheListLoadLeavesForTheMainMenu) {
    for (const bool redisplay : {false, true}) {
        SCOPED_TRACE(redisplay ? "ReDisplay" : "ReShow");
        EntryFixture p;
        // The quit runs inside LoadPlaylist, with the entry still on the stack. When control
        // returns, the rest of the entry must notice it and not show the player or start its timer
        // again.
        p.rec->onLoad = [](testsupport::EntryRecordingPlayer& player) { player.doquit(); };
        p.handOverQueue("/media/a.mp3\n");
        if (redisplay) {
            // Pretends that the library was swapped in, a mark that makes doquit keep the library
            // in front. ReDisplay must clear it before the load, or this quit would not reach the
            // main menu.
            core::settings().SwappedFrom = 1;
            p.player->ReDisplay();
        } else {
            p.player->ReShow();
        }
        const core::Settings& s = core::settings();
        EXPECT_EQ(s.CurrentForm, "drivolantix");
        EXPECT_TRUE(shell::menuForm(*p.forms).onScreen());
        EXPECT_FALSE(p.player->onScreen());
        EXPECT_EQ(p.player->MediaType, 0);
        EXPECT_FALSE(p.player->Timer2.enabled());
        EXPECT_FALSE(s.IsBusy);
        EXPECT_EQ(s.SwappedFrom, 0);
    }
}

// Swap leaves the player entered but hidden, with SwappedFrom at 1. A doquit in that state ends
// the playing mode without bringing up the main menu, so the library the driver is using stays in
// front.
TEST(Playmp3Entry, SwapHandsOverToTheLibraryAndDoquitThenKeepsItInFront) {
    EntryFixture p;
    p.handOverQueue("/media/a.mp3\n");
    p.player->ReShow();
    p.player->Swap();
    const core::Settings& s = core::settings();
    EXPECT_EQ(p.library->reShows, 1);
    EXPECT_TRUE(p.library->DoBrowseHistory);
    EXPECT_EQ(p.library->Mode, shell::librarymode::kFromPlayer);
    EXPECT_EQ(s.CurrentBrowseDir, s.MediaDir);
    EXPECT_EQ(s.SwappedFrom, 1);
    EXPECT_FALSE(p.player->Timer2.enabled());
    EXPECT_TRUE(contains(p.log(), "saved audio data"));

    p.player->doquit();
    EXPECT_EQ(p.player->MediaType, 0);
    EXPECT_EQ(s.CurrentForm, "playlists");
    EXPECT_TRUE(p.library->onScreen());
    EXPECT_FALSE(shell::menuForm(*p.forms).onScreen());
}

// Browsing back to the media folder belongs to files mode, so here the history flag stays false.
// The library is still shown once, and the play mode is saved as 1.
TEST(Playmp3Entry, SwapInFMModeSavesTheFrequencyAndLeavesTheHistoryAlone) {
    EntryFixture p;
    core::WriteINI(p.f.folder.file("settings.ini"), "dlink_tuner", "currentfreq", "99.5");
    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->ReShow();
    p.player->Swap();
    EXPECT_FALSE(p.library->DoBrowseHistory);
    EXPECT_EQ(p.library->reShows, 1);
    EXPECT_EQ(p.setting("dlink_tuner", "Currentfreq"), "99.5");
    EXPECT_EQ(p.setting("main", "LastPlayMode"), "1");
}

TEST(Playmp3Entry, ReDisplayWithANewListLeavesTheRadiosAndReloads) {
    EntryFixture p(true);
    core::Settings& s = core::settings();
    s.DlinkEnabled = true;
    s.XMEnabled = true;
    // Marks the FM radio as running, so that ReDisplay has something to switch off. The XM
    // receiver is sent to standby once in the same pass.
    s.FMRadioOn = true;
    p.handOverQueue("/media/a.mp3\n");
    p.player->pause = true;
    p.player->ReDisplay();
    EXPECT_EQ(p.rec->loads.size(), 1u);
    EXPECT_FALSE(s.FMRadioOn);
    EXPECT_NE(std::find(p.radio.actions.begin(), p.radio.actions.end(), "power off"), p.radio.actions.end());
    EXPECT_EQ(p.xm->standbys, 1);
    EXPECT_FALSE(p.player->pause);
    EXPECT_TRUE(p.player->onScreen());
    EXPECT_TRUE(p.player->FormIsLoadedCompletely);
    EXPECT_EQ(p.player->currentMode, 3);

    // Back from the library on the same list: nothing is reloaded.
    p.player->DidSwitchPlaylist = false;
    p.player->ReDisplay();
    EXPECT_EQ(p.rec->loads.size(), 1u);
    EXPECT_TRUE(p.player->Timer2.enabled());
    EXPECT_FALSE(s.IsBusy);
}

TEST(Playmp3Entry, ASessionEndLogsTheShutdownLineAndSaves) {
    EntryFixture p;
    p.player->Timer2.setEnabled(true);
    // The unload reason stands for the end of the session. Unlike a doquit before any entry, this
    // path saves the volume although ReShow never ran.
    p.player->Unload(ui::vbAppWindows);
    EXPECT_TRUE(contains(p.log(), "playmp3form unloaded by administrative request - os shutdown"));
    EXPECT_NE(p.setting("audio_player", "Volume"), "");
    EXPECT_FALSE(p.player->Timer2.enabled());
    EXPECT_FALSE(core::settings().IsBusy);
}

}  // namespace
