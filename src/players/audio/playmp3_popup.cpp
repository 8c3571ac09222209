/*
 * Handles the touch targets of the player screen, most of them on the pop-up bar.
 * TSPopUpMenuBtn_Click both opens and closes that bar, going by whether it is visible, so the
 * other buttons call it only when the bar is up. They close the bar first and then go on to GPS,
 * the visualisation, the library or the quit. The slide and the shuffle pause let messages run
 * while they wait, so other handlers can run in the middle of them.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "players/audio/playmp3.h"
#include "shell/screens/LibraryScreen.h"
#include "shell/screens/StartUpServices.h"

// The pop-up bar, its buttons and the other touch targets of the screen.
namespace players {

namespace {

constexpr auto kSlideStepWait = std::chrono::milliseconds(10);
constexpr auto kShuffleShownFor = std::chrono::milliseconds(1000);

// Logs a missing start-up screen and returns null, so callers only have to test the pointer.
shell::StartUpServices* startUp() {
    auto* start = shell::startUpServices();
    if (start == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + core::form::kStartUp + " is not available");
    }
    return start;
}

}  // namespace

// --- The pop-up bar ---

void playmp3::TSPopUpMenuBtn_Click() {
    // The slide lets messages run between its steps, so a second press can arrive here before the
    // first is done; it is dropped.
    if (PopUpSliding) {
        return;
    }
    PopUpSliding = true;
    core::trap("Error occured in Playmp3.TSPopUpMenuBtn_Click  ", [&] {
        // Closed, the upper bar sits at the bottom bar's top edge; open, it sits its own height
        // above that.
        const int closedTop = frmBottomBar.top();
        const int openTop = closedTop - frmUpperBar.height();
        // A tenth of the bottom bar a step; at least a pixel, and no more
        // steps than the way is long, so a bar without height cannot stall.
        const int step = std::max(1L, std::lrint(frmBottomBar.height() / 10.0));
        // With both bars 60 high and the upper one closed, a step is 6 and the limit 10 + 10 + 2 =
        // 22, though ten steps are enough. The limit ends the loop if the edge is never reached.
        const int maxSteps = std::abs(frmUpperBar.top() - openTop) / step + frmUpperBar.height() / step + 2;
        const bool slide = core::settings().UseAnimation;
        if (!frmUpperBar.visible()) {
            frmUpperBar.setVisible(true);
            showSkinPicture(TSPopUpMenuBtn, "menusel.gif");
            if (!slide) {
                frmUpperBar.setTop(openTop);
                return;
            }
            for (int n = 0; n < maxSteps; ++n) {
                core::LetMessagesRun(loop(), kSlideStepWait);
                frmUpperBar.setTop(frmUpperBar.top() - step);
                if (frmUpperBar.top() <= openTop) {
                    break;
                }
            }
        } else {
            // Without animation the loop is skipped and the bar is hidden at once.
            for (int n = 0; slide && n < maxSteps; ++n) {
                core::LetMessagesRun(loop(), kSlideStepWait);
                frmUpperBar.setTop(frmUpperBar.top() + step);
                if (frmUpperBar.top() >= closedTop) {
                    break;
                }
            }
            frmUpperBar.setVisible(false);
            // Sets the exact closed place, since the last step may overshoot it and the next
            // opening slides from here.
            frmUpperBar.setTop(closedTop);
            showSkinPicture(TSPopUpMenuBtn, "menu.gif");
        }
    });
    // Stands after the trapped body so that the early return for an opening without animation
    // comes through here too. Left set, it would block every later press.
    PopUpSliding = false;
}

void playmp3::TSGPSbtn_Click() {
    core::trap("Error occured in Playmp3.TSGPSBtn_Click  ", [&] {
        if (frmUpperBar.visible()) {
            TSPopUpMenuBtn_Click();
        }
        if (auto* start = startUp()) {
            start->LoadGPS(1);
        }
    });
}

void playmp3::TSVisBtn_Click() {
    if (core::settings().IsBusy) {
        return;
    }
    if (frmUpperBar.visible()) {
        TSPopUpMenuBtn_Click();
    }
    DoVis();
}

void playmp3::TSswmpBtn_Click() {
    core::trap("Error occured in Playmp3.TSswmpBtn_Click  ", [&] {
        if (frmUpperBar.visible()) {
            TSPopUpMenuBtn_Click();
        }
        Swap();
    });
}

void playmp3::TSdoQuitBtn_Click() {
    core::trap("Error occured in Playmp3.TSdoQuitBtn_Click  ", [&] {
        if (frmUpperBar.visible()) {
            TSPopUpMenuBtn_Click();
        }
        doquit();
    });
}

void playmp3::TSextAppBtn_Click() {
    core::Settings& s = core::settings();
    if (s.IsBusy) {
        return;
    }
    if (frmUpperBar.visible()) {
        TSPopUpMenuBtn_Click();
    }
    auto* library = shell::formNamed<shell::LibraryScreen>(core::form::kLibrary);
    if (library == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + core::form::kLibrary + " is not available");
        return;
    }
    library->Mode = shell::librarymode::kExternalPrograms;
    s.CurrentBrowseDir = s.MediaDir;
    s.SwappedFrom = 1;
    // switchingform stops Timer2, unlike the quit and swap paths this handler starts it again once
    // the library is shown.
    switchingform();
    library->ReShow();
    Timer2.setEnabled(true);
}

void playmp3::TSshuffleBtn_Click() {
    core::trap("Error occured in Playmp3.TSshuffleBtn_Click  ", [&] {
        setshuffle();
        // Handles what is already waiting, so the changed button can be drawn before the pause.
        loop().pumpPending();
        if (frmUpperBar.visible()) {
            // The new shuffle picture stays in view for a moment.
            core::LetMessagesRun(loop(), kShuffleShownFor);
            // Asked again because the bar may have been closed during the pause; a call now would
            // open it again.
            if (frmUpperBar.visible()) {
                TSPopUpMenuBtn_Click();
            }
        }
    });
}

// --- Other touch targets ---

void playmp3::TrackTimeLabel_Click() {
    core::Settings& s = core::settings();
    // The new choice is written to the settings file at once, and the label follows when
    // statusPoll next sets it.
    s.ShowElapsedTime = !s.ShowElapsedTime;
    core::WriteINI(core::settingsFile(), "audio_player", "ShowElapsedTime",
                   s.ShowElapsedTime ? "true" : "false");
}

void playmp3::Image12_Click() {
    if (auto* start = startUp()) {
        start->SetDimmer(false);
    }
}

}  // namespace players
