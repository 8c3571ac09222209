// The screen verbs, leaving the screen, the keys and the wheel.
#include <string>

#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/volume.h"
#include "dbaccess/modDB.h"
#include "library/browser/playlists.h"
#include "mediadb/mediatype.h"
#include "platform/ui/Input.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/StartUpServices.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace library {

// The report of MoveUp and MoveDown numbers their steps: 1 IsBusy taken,
// 2 the move, 3 IsBusy given back.
void playlists::MoveUp() {
    core::trapAtLine("An error occured in playlists.moveup ", [&](int32_t& line) {
        line = 1;
        // Given back when the lambda ends, which is after line becomes 3, so a failure while
        // releasing it is counted as step 3.
        core::BusyScope busy;
        line = 2;
        // The keyboard takes the move whenever it is up. The second list gets it only while a list
        // is edited and has the focus.
        if (OSKVisible) {
            UCKeyboard.MoveUp();
        } else if (Mode == shell::librarymode::kPlaylistEditing && CurrentList != 0) {
            UCListBox2.MoveUp();
        } else {
            UCListBox.MoveUp();
        }
        line = 3;
    });
}

void playlists::MoveDown() {
    core::trapAtLine("An error occured in playlists.movedown ", [&](int32_t& line) {
        line = 1;
        core::BusyScope busy;
        line = 2;
        if (OSKVisible) {
            UCKeyboard.MoveDown();
        } else if (Mode == shell::librarymode::kPlaylistEditing && CurrentList != 0) {
            UCListBox2.MoveDown();
        } else {
            UCListBox.MoveDown();
        }
        line = 3;
    });
}

void playlists::MoveBack() {
    // Taken outside the trap, so it is still held while an error is being reported. runok takes a
    // scope of its own inside this one.
    core::BusyScope busy;
    core::trap("An error occured in playlists.moveback ", [&] {
        const core::Settings& s = core::settings();
        if (OSKVisible) {
            UCKeyboard.MoveLeft();
            return;
        }
        // Outside editing, a special list counts as a level of its own even when the folder is the
        // root. In editing, only a folder below the root or a database list does, and only while
        // the browsing list has the focus.
        const bool belowRoot = s.CurrentBrowseDir != s.MediaDir;
        bool goUp = false;
        if (Mode != shell::librarymode::kPlaylistEditing) {
            goUp = belowRoot || BrowsingXM || ShowingDatabaseList || ShowingPresets || ShowingListFile;
        } else {
            goUp = (belowRoot || ShowingDatabaseList) && CurrentList == 0;
        }
        // Going back means activating row 0, so a listing has to keep its back entry there. At the
        // root nothing happens.
        if (goUp) {
            UCListBox.SelectItem(0);
            runok();
        }
    });
}

// Outside editing this acts on the selected row: it deletes a frequency or lists a folder tree. In
// editing it moves the focus between the two lists.
void playlists::MoveAhead() {
    core::BusyScope busy;
    core::trap("An error occured in playlists.moveahead ", [&] {
        if (OSKVisible) {
            UCKeyboard.MoveRight();
            return;
        }
        if (Mode != shell::librarymode::kPlaylistEditing) {
            const std::string tag = UCListBox.GetSelectedFileName();
            // Only the first colon splits the tag: "PATH:/a:b" gives the kind "PATH" and the value
            // "/a:b".
            const size_t colon = tag.find(':');
            // A notice (empty tag) or a tag without a kind: nothing to act on.
            if (colon == std::string::npos) {
                return;
            }
            const std::string kind = tag.substr(0, colon);
            std::string value = tag.substr(colon + 1);
            // Handled before the cut at the bar, so DeleteFreq receives the value whole.
            if (kind == "FREQ") {
                DeleteFreq(value);
                return;
            }
            // The argument is dropped before the media type is looked up:
            // "SearchArtist|Artist='x'" becomes "SearchArtist".
            if (const size_t bar = value.find('|'); bar != std::string::npos) {
                value.resize(bar);
            }
            if (GetMediaType(value) != mediadb::code(mediadb::DbMediaType::PlayList)) {
                RecurseFolder();
            }
            return;
        }
        // The focus, the selection bars and the selections change together. Both bar flags are set
        // before the lists are loaded again, and the list losing the focus has its selection reset
        // to 0.
        if (CurrentList != 0) {
            CurrentList = 0;
            UCListBox2.UseSelBar = false;
            UCListBox.UseSelBar = true;
            UCListBox2.LoadList();
            UCListBox.LoadList();
            UCListBox2.ilistSel = 0;
            UCListBox.SelectItem(0, true);
        } else if (UCListBox2.ilistCount != 0) {
            // Reached only if the second list has rows, so the focus cannot move to an empty list.
            CurrentList = 1;
            UCListBox2.UseSelBar = true;
            UCListBox.UseSelBar = false;
            UCListBox2.LoadList();
            UCListBox.LoadList();
            UCListBox.ilistSel = 0;
            UCListBox2.SelectItem(0, true);
        }
    });
}

void playlists::PgUp() {
    core::trap("An error occured in playlists.PgUp ", [&] {
        // Paging does nothing while the keyboard is up, unlike MoveUp, which passes the move on to
        // it.
        if (!OSKVisible) {
            (Mode == shell::librarymode::kPlaylistEditing && CurrentList != 0 ? UCListBox2 : UCListBox)
                .PageUp();
        }
    });
}

void playlists::PgDn() {
    core::trap("An error occured in playlists.PgDn ", [&] {
        if (!OSKVisible) {
            (Mode == shell::librarymode::kPlaylistEditing && CurrentList != 0 ? UCListBox2 : UCListBox)
                .PageDown();
        }
    });
}

void playlists::VolUp() {
    core::trap("An error occured in playlists.volup ", [&] {
        const core::Settings& s = core::settings();
        core::cVolume& v = vol();
        const int32_t maximum = v.VolumeMax();
        const int32_t level = v.VolumeLevel();
        // Stops within one percent of the top. With a maximum of 1000 the limit is 990: a level of
        // 989 is still raised, 990 is not.
        if (double(level) < double(maximum) - double(maximum) * 0.01) {
            v.VolumeLevel(level + s.VolumeStep);
            if (!s.AdjMainVol) {
                // The wave level follows the level read back from the mixer, not the computed sum.
                // With AdjMainVol set it is left alone.
                v.WaveLevel(v.VolumeLevel());
            }
        }
    });
}

// Lowers in every state: the volume-up verb and the players' volume-down
// act whether or not the library was entered from a player.
void playlists::VolDown() {
    core::trap("An error occured in playlists.voldown ", [&] {
        const core::Settings& s = core::settings();
        core::cVolume& v = vol();
        const int32_t level = v.VolumeLevel();
        // The level stops at 0: with a step of 50, a level of 80 becomes 30 and a level of 30
        // becomes 0.
        v.VolumeLevel(level - s.VolumeStep > 0 ? level - s.VolumeStep : 0);
        if (!s.AdjMainVol) {
            v.WaveLevel(v.VolumeLevel());
        }
    });
}

void playlists::doquit() {
    core::trap("An error occured in playlists.doquit ", [&] {
        // An open menu is closed even if the screen itself is not shown; the rest needs a shown
        // screen.
        if (Frame3.visible()) {
            CloseMenu();
        }
        if (!IsShown) {
            return;
        }
        if (Mode == shell::librarymode::kPlaylistEditing) {
            // Quitting the editor with rows present first asks for a name. With the keyboard
            // already up, or with no rows, the quit goes to the keyboard's own handler instead.
            if (UCListBox.ilistCount != 0 && !OSKVisible) {
                // Offer to save the list under its own name.
                const size_t slash = CurrentListFile.rfind('/');
                // The folder and the last four characters are removed: "/lists/Party.m3u" gives
                // "Party.m3u" and then "Party". A name shorter than four characters becomes empty.
                std::string name =
                    slash == std::string::npos ? CurrentListFile : CurrentListFile.substr(slash + 1);
                name.resize(name.size() >= 4 ? name.size() - 4 : 0);
                ShowOSK("", name);
            } else {
                UCKeyboard_doquit();
            }
            return;
        }
        // The screen is left only when no keyboard is up; otherwise the quit belongs to the
        // keyboard.
        if (OSKVisible) {
            UCKeyboard_doquit();
            return;
        }
        leaveScreen();
    });
}

void playlists::leaveScreen() {
    core::Settings& s = core::settings();
    switchingform();
    // While the database is not ready, Timer2 rewrites the status line only if its caption differs
    // from the current word. The empty caption makes it show the line again later.
    lbDBStatus.setCaption("");
    switch (s.SwappedFrom) {
        case 0:
            if (auto* menu = shell::formNamed<shell::ScreenForm>(core::form::kMainMenu)) {
                menu->ReShow();
            }
            break;
        case 1:
            if (auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer)) {
                // The player's fields are set before ReDisplay is called. TrackNo is one more than
                // the list selection, so a selection of 4 gives track 5.
                player->FormIsLoadedCompletely = false;
                player->TrackNo = int16_t(player->ListSelection() + 1);
                player->DidSwitchPlaylist = false;
                player->ReDisplay();
            } else {
                // A missing player is only logged. SwappedFrom is still reset below, so the next
                // quit goes to the main menu.
                core::WriteDebugLog("The screen playmp3 is not available");
            }
            break;
        case 2:
            if (auto* player = shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer)) {
                player->Show();
            } else {
                core::WriteDebugLog("The screen playmovie is not available");
            }
            break;
        default:
            // An unknown origin returns here and keeps its value; the known ones are used once and
            // reset to 0.
            return;
    }
    s.SwappedFrom = 0;
}

void playlists::MouseHelper1_MouseWheel(int32_t amount) {
    const core::Settings& s = core::settings();
    // A wheel turn inside a fill's pump would start a second fill.
    if (s.IsBusy || amount == 0) {
        return;
    }
    // Only the sign of the amount counts, not its size. A MouseFunction other than 0 or 1 makes
    // the wheel do nothing.
    if (s.MouseFunction == 0) {
        amount > 0 ? MoveUp() : MoveDown();
    } else if (s.MouseFunction == 1) {
        // One turn makes MouseIncrement volume steps; with 0 or less it makes none.
        for (int32_t i = 0; i < s.MouseIncrement; ++i) {
            amount > 0 ? VolUp() : VolDown();
        }
    }
}

void playlists::Form_KeyDown(int& keyCode, int& /*shift*/) {
    core::Settings& s = core::settings();
    // A key inside a fill's pump would start a second fill.
    if (s.IsBusy) {
        return;
    }
    if (OSKVisible) {
        // Typing keys only type, so a letter kb.ini maps to an action
        // (P to leave, U and D for the volume) cannot act while naming.
        if (keyCode >= ui::vk::KeyA && keyCode <= ui::vk::KeyA + 25) {
            UCKeyboard.ClickIt(keyCode);
            return;
        }
        if (keyCode == ui::vk::Back) {
            UCKeyboard.KeyClick(42);
            return;
        }
        if (keyCode == ui::vk::Space) {
            UCKeyboard.KeyClick(41);
            return;
        }
    }
    // The configured keys are stored as text, so the code is compared in decimal form: 13 matches
    // "13". An empty setting matches no key.
    const std::string K = std::to_string(keyCode);
    const auto is = [&](const std::string& code) { return !code.empty() && code == K; };
    const auto fixed = [&](int code) { return keyCode == code; };
    // This key is used up here even when no GPS module is set, so it cannot reach a verb below.
    if (is(s.kbGps)) {
        if (s.GPSModule != 0) {
            if (auto* start = shell::startUpServices()) {
                start->LoadGPS(0);
            }
        }
        return;
    }
    // The first match wins, and a configured key comes before the fixed keys of later verbs: if
    // kbOk holds the code of the Left key, Left activates the row and does not go back.
    if (is(s.kbOk) || fixed(ui::vk::Return)) {
        runok();
    } else if (is(s.kbBack) || fixed(ui::vk::Left)) {
        MoveBack();
    } else if (is(s.kbForward) || fixed(ui::vk::Right)) {
        MoveAhead();
    } else if (is(s.kbUp) || fixed(ui::vk::Up)) {
        MoveUp();
    } else if (is(s.kbDown) || fixed(ui::vk::Down)) {
        MoveDown();
    } else if (is(s.kbpageup) || fixed(ui::vk::Prior)) {
        PgUp();
    } else if (is(s.kbpagedown) || fixed(ui::vk::Next)) {
        PgDn();
    } else if (is(s.kbQuit) || is(s.kbSWMP) || fixed(ui::vk::Escape)) {
        doquit();
    } else if (is(s.kbSearch)) {
        JumpToSearch();
    } else if (is(s.kbVup)) {
        VolUp();
    } else if (is(s.kbVdown)) {
        VolDown();
    } else {
        if (is(s.kbPower)) {
            core::PowerKey(*this);
        }
        return;
    }
    // keyCode is a reference, so the caller sees 0 after a verb has run. The returns above leave
    // the code as it was.
    keyCode = 0;
}

}  // namespace library
