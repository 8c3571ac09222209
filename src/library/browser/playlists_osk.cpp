// The on-screen keyboard of the library: showing and hiding it, and what its
// OK and ESC do.
#include <string>

#include <algorithm>
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/settings.h"

#include "library/browser/playlists.h"
#include "library/itemtags.h"
#include "platform/event/EventLoop.h"

namespace library {

namespace {

// One step of the keyboard's slide, in pixels.
constexpr int kSlideStep = 100;

// The next step towards a mark `left` pixels away: a whole step, or what
// is left of the way; a full step when the frame is there already.
int slideStep(int left) {
    return left > 0 ? std::min(kSlideStep, left) : kSlideStep;
}

}  // namespace

void playlists::ShowOSK(const std::string& msg, const std::string& Value) {
    core::BusyScope busy;
    UCListBox.setVisible(false);
    OSKVisible = true;
    KBFrame.setVisible(true);
    UCKeyboard.ClearInput();
    UCKeyboard.SetCaption(msg);
    UCKeyboard.SetValue(Value);
    // In steps from where the frame waits; the last one stops at the
    // laid-out top, since a tall keyboard pushed further up would hide its
    // prompt and the text being typed.
    do {
        loop_.pumpPending();
        KBFrame.setTop(KBFrame.top() - slideStep(KBFrame.top() - KeyboardTop));
    } while (KBFrame.top() > KeyboardTop);
}

void playlists::HideOSK() {
    core::Settings& s = core::settings();
    OSKVisible = false;
    // The list under the keyboard is hidden until the slide ends: no key,
    // wheel or tap may act on it while the slide lets events run.
    {
        core::BusyScope slide;
        do {
            loop_.pumpPending();
            KBFrame.setTop(KBFrame.top() + slideStep(s.ScreenHeight - KBFrame.top()));
        } while (KBFrame.top() < s.ScreenHeight);
    }
    KBFrame.setVisible(false);
    UCListBox.setVisible(true);
    // The list is back: input is let in, whoever held it.
    core::ClearBusy();
    lbLoading.setVisible(false);
}

void playlists::UCKeyboard_HitOkButton(std::string& oString) {
    try {
        if (Mode != shell::librarymode::kPlaylistEditing || SearchRunning) {
            if (SearchKind == 4) {
                // The label goes to the preset of the selected "FREQ:" row.
                const std::string tag = UCListBox.GetSelectedFileName();
                SavePreset(tag.substr(std::min(tag.size(), kTagFreq.size())), oString);
            } else {
                RunTextSearch(SearchKind, oString);
            }
            HideOSK();
        } else {
            SaveList(oString);
        }
        SearchRunning = false;
    } catch (const std::exception& e) {
        SearchRunning = false;
        listFailed("An error occured in playlists.UCKeyboard_HitOkButton ", e);
    }
}

void playlists::UCKeyboard_doquit() {
    try {
        SearchRunning = false;
        if (Mode != shell::librarymode::kPlaylistEditing) {
            HideOSK();
            // Cancelling a preset's label leaves the preset list as it is.
            if (SearchKind != 4) {
                TextSearch();
            }
            return;
        }
        // The editor is left without saving, back where it was opened.
        lbLoading.setVisible(true);
        Mode = SavedMode;
        Frame1.setVisible(true);
        Frame1.Refresh();
        DoLayout(Mode);
        Frame1.setVisible(false);
        HideOSK();
        setHeading(SavedHeading);
        UCListBox2.ClearAllArrays();
        UCListBox.ClearAllArrays();
        UCListBox.AddItem("<...>", "", ListReturnTag, backpic);
        UCListBox.LoadList();
        UCListBox.SelectItem(0);
        runok();
        lbLoading.setVisible(false);
    } catch (const std::exception& e) {
        listFailed("An error occured in playlists.UCKeyboard_doquit ", e);
    }
}

void playlists::JumpToSearch() {
    if (!OSKVisible) {
        TextSearch();
    }
}

}  // namespace library
