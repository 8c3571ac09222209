// The button bar along the lower edge and the menu that slides up out of
// it; the logo's dimmer; the form's unload events.
#include <chrono>
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "layout/skinfo.h"
#include "library/browser/playlists.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Form.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/StartUpServices.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace library {

namespace {

// A skin picture into the button, when the skin has the file.
void skinPicture(ui::ImageControl& button, const char* file) {
    const std::string path = layout::SkinFile(file);
    if (!core::FileExists(path)) {
        return;
    }
    // A picture that fails to load leaves the button's present one in place.
    if (auto picture = ui::Picture::load(path)) {
        button.setPicture(*picture);
    }
}

// A picture the layout kept, when it had one.
void keptPicture(ui::ImageControl& button, const ui::Picture& picture) {
    // An empty picture would blank the button, so a skin without the file keeps what is shown.
    if (picture.hasBitmap()) {
        button.setPicture(picture);
        button.Refresh();
    }
}

}  // namespace

// Connects the controls to their handlers. The volume buttons need both MouseDown and MouseUp
// because they act for as long as they are held; the previous, next and recurse buttons act on the
// touch itself, the rest on a full click.
void playlists::wireButtons() {
    // Adapts a handler without arguments to the mouse events, whose button, shift and position
    // values are not used.
    const auto down = [](auto handler) { return [handler](int&, int&, float&, float&) { handler(); }; };
    Image6.Click = [this] { Image6_Click(); };
    Image7.Click = [this] { Image7_Click(); };
    Image9.MouseDown = down([this] { Image9_MouseDown(); });
    Image9.MouseUp = down([this] { Image9_MouseUp(); });
    Image10.MouseDown = down([this] { Image10_MouseDown(); });
    Image10.MouseUp = down([this] { Image10_MouseUp(); });
    Image11.MouseDown = down([this] { Image11_MouseDown(); });
    Image12.MouseDown = down([this] { Image12_MouseDown(); });
    Image20.MouseDown = down([this] { Image20_MouseDown(); });
    Image14.Click = [this] { Image14_Click(); };
    Image15.Click = [this] { Image15_Click(); };
    Image16.Click = [this] { Image16_Click(); };
    Image17.Click = [this] { Image17_Click(); };
    Image19.Click = [this] { Image19_Click(); };
    imgHome.Click = [this] { imgHome_Click(); };
    picLogo.Click = [this] { picLogo_Click(); };
}

void playlists::stopTimers() {
    Timer4.setEnabled(false);
    Timer2.setEnabled(false);
}

void playlists::slideWait(int32_t milliseconds) {
    // Messages run during the wait, so the screen keeps painting while the menu moves, and other
    // handlers may run between two steps.
    core::LetMessagesRun(loop_, std::chrono::milliseconds(milliseconds));
}

// Slides the menu up from the front bar's top by a tenth of its height per step. With a height of
// 60 and a top of 420, ten steps of 6 end at 360.
void playlists::openMenu() {
    Frame3.setVisible(true);
    skinPicture(Image7, "menusel.gif");
    // At least one step; the last one may overshoot the bar's top edge.
    do {
        loop_.pumpPending();
        slideWait(10);
        // The cast drops the fraction, so upward steps round to the longer move: with a height of
        // 64 at 448 the top goes to 441, then 434, and stops at 378 instead of 384.
        Frame3.setTop(int(Frame3.top() - Frame2.height() / 10.0));
    } while (Frame3.top() > Frame2.top() - Frame3.height());
}

// Reverses openMenu, with the caller choosing the pace. The button's picture is left to the
// caller.
void playlists::closeMenu(int32_t stepMs) {
    do {
        loop_.pumpPending();
        slideWait(stepMs);
        Frame3.setTop(int(Frame3.top() + Frame2.height() / 10.0));
    } while (Frame3.top() < Frame2.top());
    Frame3.setVisible(false);
    // The last step can pass the bar: from 378 in steps of 6 the top ends at 450, not 448. Setting
    // it exactly gives the next openMenu its proper start.
    Frame3.setTop(Frame2.top());
}

void playlists::CloseMenu() {
    // The short wait is for callers that close the menu on the way to something else; a tap on the
    // menu button itself uses 10.
    closeMenu(1);
    Frame3.Refresh();
    skinPicture(Image7, "menu.gif");
}

void playlists::Image7_Click() {
    core::trap("An error occured in playlists.Image7_Click ", [&] {
        // The frame's visibility is the only record of whether the menu is open, so closeMenu must
        // hide it at the end.
        if (Frame3.visible()) {
            closeMenu(10);
            skinPicture(Image7, "menu.gif");
        } else {
            openMenu();
        }
    });
}

void playlists::Image6_Click() {
    core::trap("An error occured in playlists.Image6_click ", [&] {
        if (core::settings().IsBusy) {
            return;
        }
        auto* audio = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
        // The audio player takes the tap only while it plays files; a radio mode falls through to
        // the video player's state.
        if (audio != nullptr && audio->currentMode == shell::mediatype::kPlayerProgram) {
            audio->DoPause();
            // Flipped after DoPause and before the picture is chosen, so the button shows the new
            // state: play while paused, pause while running.
            audio->pause = !audio->pause;
            // The player the tap acted on is the one the button shows.
            keptPicture(Image6, audio->pause ? PlayPic : PausePic);
            return;
        }
        auto* video = shell::formNamed<shell::VideoPlayerScreen>(core::form::kVideoPlayer);
        // Without a video player the condition is false and the pause picture is used.
        keptPicture(Image6, video != nullptr && video->Paused ? PlayPic : PausePic);
    });
}

void playlists::Image9_MouseDown() {
    core::trap("An error occured in playlists.Image9_MouseDown ", [&] { heldTouch.volUp.press(); });
}

void playlists::Image9_MouseUp() {
    core::trap("An error occured in playlists.Image9_MouseUp ", [&] { heldTouch.volUp.release(); });
}

void playlists::Image10_MouseDown() {
    core::trap("An error occured in playlists.Image10_MouseDown ", [&] {
        if (core::settings().IsBusy) {
            return;
        }
        heldTouch.volDown.press();
    });
}

void playlists::Image10_MouseUp() {
    // Not held back by IsBusy, so that a press begun earlier still ends when the finger lifts.
    core::trap("An error occured in playlists.Image10_MouseUp ", [&] { heldTouch.volDown.release(); });
}

void playlists::Image11_MouseDown() {
    core::trap("An error occured in playlists.Image11_MouseDown ", [&] {
        if (!core::settings().IsBusy) {
            MoveBack();
        }
    });
}

void playlists::Image20_MouseDown() {
    core::trap("An error occured in playlists.Image20_MouseDown ", [&] {
        if (!core::settings().IsBusy) {
            MoveAhead();
        }
    });
}

void playlists::Image12_MouseDown() {
    core::trap("An error occured in playlists.Image12_MouseDown ", [&] {
        // Toggles between 0 and -1, the Visual Basic form of true; any other non-zero value also
        // turns to 0.
        RecurseArmed = RecurseArmed != 0 ? 0 : -1;
        skinPicture(Image12, RecurseArmed != 0 ? "recursesel.gif" : "recurse.gif");
    });
}

void playlists::picLogo_Click() {
    // The start-up screen may be absent, in which case the tap does nothing.
    if (auto* start = shell::startUpServices()) {
        start->SetDimmer(false);
    }
}

void playlists::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    // Only a shutdown by the system is logged, and no unload is cancelled here.
    if (unloadMode == ui::vbAppWindows) {
        core::WriteDebugLog(name() + "form unloaded by administrative request - os shutdown");
    }
}

void playlists::Form_Unload(int& /*cancel*/) {
    core::attempt([&] {
        // Assigning empty pictures releases the ones layoutButtonBars kept in the members.
        for (ui::Picture* picture :
             {&PausePic, &PlayPic, &VolUpPic, &VolUpSelPic, &VolDownPic, &VolDownSelPic}) {
            *picture = ui::Picture();
        }
    });
    // Outside the attempt, so the swap state is reset even when releasing a picture throws.
    core::settings().SwappedFrom = 0;
}

}  // namespace library
