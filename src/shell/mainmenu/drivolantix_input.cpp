// The main menu's input: the moves between icons, a touch on an icon, the
// keys, the wheel and the clean menu's touch zones.
#include <string>

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "shell/mainmenu/drivolantix.h"

namespace shell {

// The four moves differ only in the field they follow, which comes in as a pointer to member. Zero
// means no neighbour, and the selection stays. A number beyond the last icon is not rejected here:
// Update turns it into 1.
void drivolantix::followNeighbour(int16_t controls::MenuIcon::*neighbour, const char* trapMessage) {
    core::trap(trapMessage, [&] {
        const int32_t old = CurrentSelectID;
        if (!hasIcon(old)) {
            return;
        }
        const int16_t n = (*MenuIcon[size_t(old)]).*neighbour;
        if (n != 0) {
            CurrentSelectID = n;
            Update(old, false);
        }
    });
}

void drivolantix::MoveUp() {
    followNeighbour(&controls::MenuIcon::of_above, "An error occured in drivolantix.moveup ");
}

void drivolantix::MoveDown() {
    followNeighbour(&controls::MenuIcon::of_below, "An error occured in drivolantix.movedown ");
}

void drivolantix::MoveRight() {
    followNeighbour(&controls::MenuIcon::of_right, "An error occured in drivolantix.MoveRight ");
}

void drivolantix::MoveLeft() {
    followNeighbour(&controls::MenuIcon::of_left, "An error occured in drivolantix.MoveLeft ");
}

// The touched icon becomes the selection before runok starts, because runok works from the
// selected icon. Touching the icon already selected repaints nothing but still runs it.
void drivolantix::MenuIcon_Click(int16_t Index) {
    if (disabled_) {
        return;
    }
    core::trap("An error occured in drivolantix.menuicon_Click ", [&] {
        const int32_t old = CurrentSelectID;
        CurrentSelectID = Index;
        Update(old, false);
        runok(false);
    });
}

void drivolantix::MouseHelper1_MouseWheel(int32_t amount) {
    if (disabled_) {
        return;
    }
    if (amount > 0) {
        MoveUp();
    } else if (amount < 0) {
        MoveDown();
    }
}

void drivolantix::Form_KeyDown(int& keyCode, int& shift) {
    if (disabled_) {
        return;
    }
    core::trap("An error occured in drivolantix.Form_KeyDown ", [&] {
        // Virtual key codes for the function keys are consecutive, so F1 + 3 is F4 and this is
        // Alt+F4. It takes the same path as a touch on the quit picture.
        if (keyCode == ui::vk::F1 + 3 && (shift & ui::vbAltMask) != 0) {
            Image1_Click();
        }
        // The code is copied as text, as the settings store their keys, before keyCode is cleared
        // to mark the key as handled. Reversing the two lines would turn every key into "0".
        const std::string code = std::to_string(keyCode);
        keyCode = 0;
        core::Settings& s = core::settings();
        // The first match wins, so a code assigned to two actions runs the one tested earlier. The
        // literal numbers are the fixed keys beside the configured ones: 13 Enter, 37 to 40 the
        // arrows, 27 Escape.
        if (code == s.kbGps) {
            if (s.GPSModule != 0) {
                if (StartUpServices* a = start()) {
                    a->LoadGPS(0);
                }
            }
        } else if (code == s.kbOk || code == "13") {
            runok(false);
        } else if (code == s.kbUp || code == "38") {
            MoveUp();
        } else if (code == s.kbDown || code == "40") {
            MoveDown();
        } else if (code == s.kbSWMP) {
            ClockBar_Click();
        } else if (code == s.kbBack || code == "37") {
            MoveLeft();
        } else if (code == s.kbForward || code == "39") {
            MoveRight();
        } else if (code == s.kbQuit || code == "27") {
            // The key set as kbQuit does not end the program here: it brings the mouse pointer
            // back and stores that choice.
            if (ui::Desktop* d = ui::desktop()) {
                d->setCursorVisible(true);
            }
            s.hidemouse = false;
            core::WriteINI(core::settingsFile(), "main", "hidemouse", "false");
        } else if (code == s.kbPower) {
            core::PowerKey([this] { EndAfterShutDown(); });
        }
    });
}

void drivolantix::Form_MouseDown(int /*button*/, int /*shift*/, float x, float y) {
    const core::Settings& s = core::settings();
    if (disabled_ || !s.CleanMenu) {
        return;
    }
    // The clean menu hides its corner pictures, so touches are matched against zones. At 800 by
    // 480, top is 24, bottom 456, right 760 and lastSeventh about 686: a touch at (780, 10) quits,
    // and one at (100, 470) acts on the clock bar.
    const float W = float(s.ScreenWidth);
    const float H = float(s.ScreenHeight);
    const float top = H * (1.0f / 20.0f);
    const float bottom = H - H * (1.0f / 20.0f);
    const float right = W - W * (1.0f / 20.0f);
    const float lastSeventh = W - W * (1.0f / 7.0f);
    if (y < top && x > right) {
        Image1_Click();
    }
    // Tested a second time because the quit above may have begun, after which the menu takes no
    // more input.
    if (disabled_) {
        return;
    }
    if (y > bottom && x < lastSeventh) {
        ClockBar_Click();
    }
    if (y > bottom && x > lastSeventh) {
        if (StartUpServices* a = start()) {
            a->SetDimmer(false);
        }
    }
}

}  // namespace shell
