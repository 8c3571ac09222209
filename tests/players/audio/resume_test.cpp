/*
 * Checks what the player saves when a mode is left and what it restores when it returns to audio
 * files. Saving writes the volume in each mode tested, but the track, frequency or channel only
 * for the mode being left. Returning needs the queue file; the player then reads the saved row,
 * position, title, shuffle and disc serial, and loads the list. The fixture records each load with
 * the fields as they stood, so a test can tell a resumed list from a refused or abandoned switch.
 */
#include <gtest/gtest.h>

#include <string>

#include "RecordingScreens.h"
#include "core/ini.h"

namespace {

using testsupport::EntryFixture;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What SaveAudioData writes by mode; the keys of the other modes keep
// what they held.
TEST(Playmp3Resume, SaveAudioDataWritesTheKeysOfTheModeBeingLeft) {
    struct Case {
        int32_t mode;
        const char* currentTrack;  // [audio_player] CurrentTrack afterwards
        const char* freq;          // [dlink_tuner] Currentfreq afterwards
        const char* channel;       // [xmpcr_tuner] CurrentChannel afterwards
        const char* shuffle;       // winamp.ini Shuffle afterwards
    };
    // The values 7, 88.1, 9 and 0 are those already in the files, so each row shows at a glance
    // which keys its mode changes. Mode 0 changes none of them. A shuffle that is on is stored as
    // -1.
    const Case cases[] = {
        {0, "7", "88.1", "9", "0"},
        {shell::mediatype::kFmRadio, "7", "101.1", "9", "0"},
        {shell::mediatype::kXmRadio, "7", "88.1", "22", "0"},
        {shell::mediatype::kPlayerProgram, "4", "88.1", "9", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EntryFixture p(true);
        const std::string ini = p.f.folder.file("settings.ini");
        p.f.folder.write("settings.ini",
                         "[audio_player]\nCurrentTrack=7\n[dlink_tuner]\nCurrentfreq=88.1\n"
                         "[xmpcr_tuner]\nCurrentChannel=9\n");
        p.f.folder.write("winamp.ini", "[winamp]\nShuffle=0\n");
        p.f.machine.mixer.store(mixer::Line::Master, mixer::Control::Volume, 12345);
        // Each mode gets the full set of player values below, so a key written by the wrong mode
        // would show up as a changed value.
        p.player->MediaType = c.mode;
        p.player->Freq = 101.1;
        p.xm->xmChannel = 22;
        p.player->PlaylistFile = "/lists/jazz.xcl";
        p.player->lbPlayListTitle.setCaption("Jazz");
        // Saved as it stands, counted from 0; the track number used when resuming is one higher.
        p.player->ilistSel = 4;
        p.player->dTrackPos = 95;
        p.player->PlaylistTitle = "Road_Trip";
        p.player->VolumeSerial = -1;
        p.player->bShuffle = true;
        p.player->SaveAudioData(0);

        EXPECT_EQ(p.setting("audio_player", "Volume"), "12345");
        EXPECT_EQ(p.setting("audio_player", "CurrentTrack"), c.currentTrack);
        EXPECT_EQ(p.setting("dlink_tuner", "Currentfreq"), c.freq);
        EXPECT_EQ(p.setting("xmpcr_tuner", "CurrentChannel"), c.channel);
        EXPECT_EQ(core::ReadINI(p.f.folder.file("winamp.ini"), "winamp", "Shuffle", core::iniText).toString(),
                  c.shuffle);
        if (c.mode == shell::mediatype::kPlayerProgram) {
            EXPECT_EQ(p.setting("audio_player", "CurrentPosition"), "95");
            EXPECT_EQ(p.setting("audio_player", "CurrentPlaylist"), "Road_Trip");
            EXPECT_EQ(p.setting("audio_player", "VolumeSerial"), "-1");
            EXPECT_TRUE(contains(p.log(), "saved audio data"));
        }
        if (c.mode == shell::mediatype::kXmRadio) {
            EXPECT_EQ(p.setting("xmpcr_tuner", "PresetList"), "/lists/jazz.xcl");
            EXPECT_EQ(p.setting("xmpcr_tuner", "ListTitle"), "Jazz");
        }
    }
}

TEST(Playmp3Resume, SwitchToAudioWithoutAQueueStaysInTheRadioMode) {
    EntryFixture p;
    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->currentMode = shell::mediatype::kFmRadio;
    // Raised by hand so that the check below proves the refusal lowers it; otherwise the screen
    // would go on ignoring input.
    core::settings().IsBusy = true;
    EXPECT_FALSE(p.player->CanSwitchToAudio());
    p.player->SwitchToAudio();
    EXPECT_EQ(p.player->Label1.caption(), "You must first play an audio file before resuming.");
    EXPECT_EQ(p.player->MediaType, shell::mediatype::kFmRadio);
    EXPECT_EQ(p.player->currentMode, shell::mediatype::kFmRadio);
    EXPECT_FALSE(core::settings().IsBusy);
    // No load means that the radio's list stays as it was.
    EXPECT_TRUE(p.rec->loads.empty());
}

TEST(Playmp3Resume, SwitchToAudioResumesTheSavedRowAndPosition) {
    EntryFixture p;
    p.f.folder.write("dx_audio.m3u", "# Road Trip\n/media/a.mp3\n");
    // Row 4 counts from 0 and becomes track number 5 below. A serial of -1 ties the queue to no
    // disc, so the switch goes ahead without one.
    p.f.folder.write("settings.ini",
                     "[audio_player]\ncurrenttrack=4\nCurrentPosition=95\nvolumeserial=-1\n"
                     "currentplaylist=Road_Trip\n");
    p.f.folder.write("winamp.ini", "[winamp]\nshuffle=-1\n");
    p.player->MediaType = shell::mediatype::kFmRadio;
    EXPECT_TRUE(p.player->CanSwitchToAudio());
    p.player->SwitchToAudio();

    ASSERT_EQ(p.rec->loads.size(), 1u);
    // These are the values the load itself saw, so they prove that mode, track, position and both
    // flags were set before the list was loaded, not afterwards.
    const testsupport::LoadSeen& seen = p.rec->loads[0];
    EXPECT_EQ(seen.MediaType, shell::mediatype::kPlayerProgram);
    EXPECT_EQ(seen.TrackNo, 5);
    EXPECT_EQ(seen.CurrentPosition, 95);
    EXPECT_TRUE(seen.ResumePlaying);
    EXPECT_TRUE(seen.DidSwitchPlaylist);
    EXPECT_EQ(seen.PlaylistFile, p.queuePath());
    EXPECT_EQ(p.player->currentMode, shell::mediatype::kPlayerProgram);
    EXPECT_EQ(p.player->VolumeSerial, -1);
    EXPECT_EQ(p.player->lbPlayListTitle.caption(), "Road_Trip");
    EXPECT_TRUE(p.player->bShuffle);
    EXPECT_TRUE(p.player->lblShuffle.visible());
    // Marks the track time as unknown so that it is read again; the saved 95 travels in
    // CurrentPosition instead.
    EXPECT_EQ(p.player->dTrackPos, -1);
}

TEST(Playmp3Resume, SwitchToAudioFromAnotherDiscLeavesThroughDoquit) {
    EntryFixture p;
    p.f.folder.write("dx_audio.m3u", "/media/a.mp3\n");
    // The queue was saved with a disc serial of 1234, which is not the disc at hand, so its files
    // cannot be resumed.
    p.f.folder.write("settings.ini", "[audio_player]\ncurrenttrack=0\nvolumeserial=1234\n");
    core::WriteINI(p.f.folder.file("settings.ini"), "dlink_tuner", "currentfreq", "99.5");
    p.player->MediaType = shell::mediatype::kFmRadio;
    p.player->ReShow();
    // Drops the loads made while the radio mode was being shown, so that the check below concerns
    // the switch alone.
    p.rec->loads.clear();
    p.player->SwitchToAudio();
    EXPECT_TRUE(p.rec->loads.empty());
    // The player gives up its mode and hands over to another form, unlike the case without a
    // queue, where it stays on the radio and shows a message.
    EXPECT_EQ(p.player->MediaType, 0);
    EXPECT_EQ(core::settings().CurrentForm, "drivolantix");
}

}  // namespace
