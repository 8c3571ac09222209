// The player's keys: the form's own, and those the keyboard hook caught
// while the visualisation had the focus (handed on by tmrPhatB).
#include <array>
#include <string>

#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "players/audio/playmp3.h"
#include "shell/screens/StartUpServices.h"

namespace players {

// A notice being shown is also refreshed, so that it need not wait for the event loop's next paint
// while the caller works. Hiding it can wait.
void playmp3::showLoading(bool visible) {
    lbLoading.setVisible(visible);
    if (visible) {
        lbLoading.Refresh();
    }
}

namespace {

// What happens to the busy notice around a row's verb.
enum class Notice { HideAfter, HideBefore, LeftToVerb };

// The learned code is held as a pointer to a settings member, not as a value. The table can
// therefore be constant while matchingRow reads the current setting at each key press, and a newly
// learned key needs no rebuild.
struct KeyRow {
    std::string core::Settings::*code;
    int fixed;  // 0: none
    Notice notice;
};

// In the order they are tried: a learned code equal to a later row's code
// or fixed key acts as the earlier row.
constexpr std::array<KeyRow, 22> kRows = {{
    {&core::Settings::kbGps, 0, Notice::HideBefore},
    {&core::Settings::kbMP3toRadio, 0, Notice::LeftToVerb},
    {&core::Settings::kbAddfav, 0, Notice::HideAfter},
    {&core::Settings::kbMute, 0, Notice::HideAfter},
    {&core::Settings::kbBack, 37, Notice::HideAfter},
    {&core::Settings::kbForward, 39, Notice::HideAfter},
    {&core::Settings::kbUp, 38, Notice::HideAfter},
    {&core::Settings::kbDown, 40, Notice::HideAfter},
    {&core::Settings::kbFF, 0, Notice::HideAfter},
    {&core::Settings::kbREW, 0, Notice::HideAfter},
    {&core::Settings::kbPlay, 0, Notice::HideAfter},
    {&core::Settings::kbPause, 0, Notice::HideAfter},
    {&core::Settings::kbVup, 0, Notice::HideAfter},
    {&core::Settings::kbVdown, 0, Notice::HideAfter},
    {&core::Settings::kbOk, 13, Notice::HideBefore},
    {&core::Settings::kbQuit, 27, Notice::HideBefore},
    {&core::Settings::kbSWMP, 0, Notice::HideBefore},
    {&core::Settings::kbShuffle, 0, Notice::HideAfter},
    {&core::Settings::kbStartvis, 0, Notice::HideAfter},
    {&core::Settings::kbpageup, 0, Notice::HideAfter},
    {&core::Settings::kbpagedown, 0, Notice::HideAfter},
    {&core::Settings::kbPower, 0, Notice::LeftToVerb},
}};

// The values are positions in kRows, and HandleKey switches on them, so a row added or moved in
// one must be added or moved in the other. kBack is 4 and kbBack is the fifth entry. kNoRow comes
// out as 22, one past the last row, and must not be used as an index.
enum Row {
    kGps,
    kMP3toRadio,
    kAddfav,
    kMute,
    kBack,
    kForward,
    kUp,
    kDown,
    kFF,
    kREW,
    kPlay,
    kPause,
    kVup,
    kVdown,
    kOk,
    kQuit,
    kSWMP,
    kShuffle,
    kStartvis,
    kPageUp,
    kPageDown,
    kPower,
    kNoRow
};

// Compares the key as decimal text with the learned codes and as a number with the fixed keys. Key
// 37 becomes "37": if kbMute holds "37" the loop stops at row 3, otherwise it can reach row 4,
// whose fixed key is 37.
int matchingRow(int32_t KeyCode) {
    const core::Settings& s = core::settings();
    const std::string K = std::to_string(KeyCode);
    for (size_t i = 0; i < kRows.size(); ++i) {
        const std::string& code = s.*kRows[i].code;
        // An empty code means nothing was learned and is passed over. A learned code adds to the
        // fixed key and does not replace it: with kbBack at "65", both 65 and 37 can select kBack.
        if ((!code.empty() && code == K) || (kRows[i].fixed != 0 && kRows[i].fixed == KeyCode)) {
            return int(i);
        }
    }
    return kNoRow;
}

}  // namespace

// The timer stays off until a caught key has to be handed on; tmrPhatB_Timer switches it off again
// when it fires.
void playmp3::wireKeys() {
    tmrPhatB.setInterval(1);
    tmrPhatB.setEnabled(false);
}

// Shares HandleKey with the timer, so both sources of keys obey the same busy test and row order.
// The shift state plays no part.
void playmp3::Form_KeyDown(int& keyCode, int& /*shift*/) {
    HandleKey(keyCode);
}

void playmp3::HandleKey(int32_t KeyCode) {
    core::Settings& s = core::settings();
    // Dropped, not queued: a key inside a verb's wait would start a second one.
    if (s.IsBusy) {
        return;
    }
    core::trap("Error occured in Playmp3.Form_KeyDown  ", [&] {
        lbLoading.setVisible(true);
        const int row = matchingRow(KeyCode);
        // The kNoRow test has to stand before the index, since kRows[22] would lie outside the
        // table. The same holds for the check after the switch.
        if (row != kNoRow && kRows[size_t(row)].notice == Notice::HideBefore) {
            lbLoading.setVisible(false);
        }
        switch (row) {
            case kGps:
                // Without a GPS module or the start-up services the key still counts as matched,
                // so no later row gets it.
                if (s.GPSModule != 0) {
                    if (auto* start = shell::startUpServices()) {
                        start->LoadGPS(1);
                    }
                }
                break;
            case kMP3toRadio:
                // The new mode's list loading hides the notice.
                TSRadio2MP3Btn_Click();
                break;
            case kAddfav:
                AddFavKBIR();
                break;
            case kMute:
                domute();
                break;
            case kBack:
                MoveBack();
                break;
            case kForward:
                MoveAhead();
                break;
            case kUp:
                MoveUp();
                break;
            case kDown:
                MoveDown();
                break;
            case kFF:
                DoFF("");
                break;
            case kREW:
                DoRW("");
                break;
            case kPlay:
                DoPlay();
                break;
            case kPause:
                DoPause();
                break;
            case kVup:
                VolUp();
                break;
            case kVdown:
                VolDown();
                break;
            case kOk:
                runok();
                break;
            case kQuit:
                doquit();
                break;
            case kSWMP:
                Swap();
                break;
            case kShuffle:
                setshuffle();
                break;
            case kStartvis:
                DoVis();
                break;
            case kPageUp:
                PgUp();
                break;
            case kPageDown:
                PgDn();
                break;
            case kPower:
                // On true the lambda ends here and the notice stays up. On false the notice is
                // taken down by hand, because this row is LeftToVerb and the check after the
                // switch passes it over.
                if (core::PowerKey(*this)) {
                    return;
                }
                lbLoading.setVisible(false);
                break;
            // Unmatched keys end here, and the notice raised before the lookup must come down, as
            // the check below skips kNoRow.
            default:
                lbLoading.setVisible(false);
                break;
        }
        if (row != kNoRow && kRows[size_t(row)].notice == Notice::HideAfter) {
            lbLoading.setVisible(false);
        }
    });
}

void playmp3::tmrPhatB_Timer() {
    // One shot per caught key.
    tmrPhatB.setEnabled(false);
    if (KeyHasBeenPressed && PressedKeyCode != 0) {
        KeyHasBeenPressed = false;
        // The code goes by value, so clearing the member afterwards does not disturb the verb. If
        // HandleKey returns at once because the player is busy, the code is cleared all the same
        // and the key is not tried again.
        HandleKey(PressedKeyCode);
        PressedKeyCode = 0;
    }
}

}  // namespace players
