// The video player's keys: the learned codes of kb.ini and the arrow and
// Esc keys, first matching row only.
#include <array>
#include <string>

#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/media/DvdPlayer.h"
#include "players/video/playmovie.h"

namespace players {

namespace {

// The values index kRows, so both lists must keep the same order. kNoRow stays last because it is
// also the table's size. A value added here without its row would leave a null member pointer at
// the table's end.
enum Row {
    kMute,
    kVup,
    kVdown,
    kREW,
    kFF,
    kBack,
    kForward,
    kUp,
    kDown,
    kOk,
    kQuit,
    kPause,
    kPlay,
    kSearch,
    kPower,
    kSWMP,
    kNoRow
};

// A pointer to the settings member, not its text, so the table can be constexpr while matchingRow
// reads the present code at each key press.
struct KeyRow {
    std::string core::Settings::*code;
    int fixed;  // 0: none
};

// In the order they are tried: a learned code equal to a later row's code
// or fixed key acts as the earlier row.
constexpr std::array<KeyRow, kNoRow> kRows = {{
    {&core::Settings::kbMute, 0},
    {&core::Settings::kbVup, 0},
    {&core::Settings::kbVdown, 0},
    {&core::Settings::kbREW, 0},
    {&core::Settings::kbFF, 0},
    {&core::Settings::kbBack, 37},
    {&core::Settings::kbForward, 39},
    {&core::Settings::kbUp, 38},
    {&core::Settings::kbDown, 40},
    {&core::Settings::kbOk, 0},
    {&core::Settings::kbQuit, 27},
    {&core::Settings::kbPause, 0},
    {&core::Settings::kbPlay, 0},
    {&core::Settings::kbSearch, 0},
    {&core::Settings::kbPower, 0},
    {&core::Settings::kbSWMP, 0},
}};

// Learned codes are held as text, so the key code is compared in its plain decimal form. With
// kbQuit at "81", both 81 and the fixed 27 give kQuit. With kbMute at "37", key 37 mutes and never
// reaches kBack.
Row matchingRow(int keyCode) {
    const core::Settings& s = core::settings();
    const std::string text = std::to_string(keyCode);
    for (size_t i = 0; i < kRows.size(); ++i) {
        if (s.*kRows[i].code == text || (kRows[i].fixed != 0 && kRows[i].fixed == keyCode)) {
            return Row(i);
        }
    }
    return kNoRow;
}

// The chapter menu in the DVD navigator's numbering.
constexpr int16_t kChapterMenu = 7;

}  // namespace

void playmovie::Form_KeyDown(int& KeyCode, int& /*Shift*/) {
    InUse inUse(*this);
    const int code = KeyCode;
    // Zeroed through the reference for every key, also one that matches no row, so the caller gets
    // 0 back. The code was copied first for the match below.
    KeyCode = 0;
    // A count of 0 lets the next tick of Timer1 bring the bars in, so every key shows them,
    // whatever it does.
    Hider = 0;
    IRHider = false;
    // Errors are ignored: the key has done what it could.
    core::attempt([&] {
        switch (matchingRow(code)) {
            case kMute:
                domute();
                break;
            case kVup:
                VolUp();
                break;
            case kVdown:
                VolDown();
                break;
            case kREW:
                // The keys pass 0; heldButtonStep passes 1 for a touch button that is held.
                RW_Click(0);
                break;
            case kFF:
                FF_Click(0);
                break;
            case kBack:
                MoveBack();
                break;
            case kForward:
                MoveAhead();
                break;
            case kUp:
                // The arrows move only in a disc's menus. For a file the key is used up without
                // effect.
                if (PlayDVD) {
                    DVD1.uparrow();
                }
                break;
            case kDown:
                if (PlayDVD) {
                    DVD1.downarrow();
                }
                break;
            case kOk:
                if (PlayDVD) {
                    DVD1.enterbutton();
                } else {
                    // For a file this starts MovieFileName again. A resume position is used up by
                    // the first start, so it does not apply twice.
                    Play();
                }
                break;
            case kQuit:
                doquit();
                break;
            case kPause:
                // The key toggles on its own flag, not on Paused. The play key and ReShow clear it
                // too, so the next press after either one pauses.
                if (KeyPaused) {
                    UnPauseIt();
                    KeyPaused = false;
                } else {
                    PauseIt();
                    KeyPaused = true;
                }
                break;
            case kPlay:
                UnPauseIt();
                KeyPaused = false;
                break;
            case kSearch:
                if (PlayDVD) {
                    // The chapter menu is asked for only once the disc is past its first-play
                    // domain and not stopped.
                    const int32_t domain = DVD1.GetCurrentDomain();
                    if (domain != media::DvdPlayer::FirstPlay && domain != media::DvdPlayer::Stop) {
                        DVD1.menu(kChapterMenu);
                    }
                }
                break;
            case kPower:
                core::PowerKey(*this);
                break;
            case kSWMP:
                Swap();
                break;
            case kNoRow:
                break;
        }
    });
}

}  // namespace players
