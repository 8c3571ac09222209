/*
 * Runs a small bar of buttons in a window of its own, moves it from corner to corner and passes
 * the volume and track buttons on to the audio player. On load, whether music plays fixes the
 * bar's height, and both the placing and the background picture depend on that height. The corner
 * is kept in the launched program's record, reached through AppIndex, and not in the form. The
 * player is looked up at each press, so those buttons do nothing when it is not loaded.
 */
#include "navigation/toolbar/ExtAppTools.h"

#include <string>
#include <utility>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "layout/skinfo.h"
#include "navigation/toolbar/BarPlacement.h"
#include "navigation/toolbar/BarPlayer.h"
#include "platform/ui/Picture.h"

namespace navigation {

namespace {

constexpr int kTimerInterval = 500;

}  // namespace

ExtAppTools::ExtAppTools(event::EventLoop& loop)
    : imgBG(*this),
      imgCloseApp(*this),
      imgSwap(*this),
      imgMoveMe(*this),
      imgVolDown(*this),
      imgVolUp(*this),
      imgBack(*this),
      imgForward(*this),
      UCST(*this, loop),
      Timer1(loop, [this] { Timer1_Timer(); }),
      loop_(loop) {
    setCaption("Drivolantix - External Applications");
    // It lies over the other program, not in the front end's window.
    setOwnWindow(true);
    Timer1.setInterval(kTimerInterval);
    // The seven buttons start at 0, 1000 and so on up to 6000; the last one ends at 6945, just
    // inside the bar's width of 6960.
    int32_t left = 0;
    for (ui::ImageControl* button :
         {&imgCloseApp, &imgSwap, &imgMoveMe, &imgVolDown, &imgVolUp, &imgBack, &imgForward}) {
        button->moveTwips(left, 0, kBarButtonWidth, kBarButtonHeight);
        button->setStretch(true);
        left += kBarButtonPitch;
    }
    imgBG.setStretch(true);
    // The background covers the whole bar, so it has to lie behind the buttons.
    imgBG.ZOrder(1);
    UCST.moveTwips(kBarTextLeft, kBarTextTop, BarTextWidth(), kBarTextHeight);
    imgCloseApp.Click = [this] { doquit(); };
    imgSwap.Click = [this] { imgSwap_Click(); };
    imgMoveMe.Click = [this] { imgMoveMe_Click(); };
    imgVolUp.Click = [this] { VolUp(); };
    imgVolDown.Click = [this] { VolDown(); };
    imgForward.Click = [this] { MoveAhead(); };
    imgBack.Click = [this] { MoveBack(); };
}

ExtAppTools::~ExtAppTools() = default;

// Gives nullptr when AppIndex points outside the list. The pointer leads into the vector itself
// and is good only until that changes size, so it is fetched anew for each use and not stored.
core::ExtAppInfo* ExtAppTools::record() {
    auto& apps = core::settings().LaunchedApps;
    if (AppIndex < 0 || static_cast<size_t>(AppIndex) >= apps.size()) {
        return nullptr;
    }
    return &apps[static_cast<size_t>(AppIndex)];
}

void ExtAppTools::Form_Load() {
    core::settings().CurrentForm = core::form::kExtAppTools;
    const bool music = MusicPlays();
    // Set before placeAtCorner and loadPictures, which both read heightTwips_.
    heightTwips_ = BarHeight(music);
    UCST.setVisible(music);
    if (music) {
        UCST.moveTwips(kBarTextLeft, kBarTextTop, BarTextWidth(), kBarTextHeight);
    }
    placeAtCorner();
    loadPictures();
    Timer1.setEnabled(true);
    if (music) {
        SetExtAppText();
    }
}

// A corner outside 0 to 3 is corrected in the record itself, so the next move starts from a valid
// one. Without a record the bar goes to the top left.
void ExtAppTools::placeAtCorner() {
    const core::Settings& s = core::settings();
    int32_t corner = 0;
    if (core::ExtAppInfo* app = record()) {
        if (!IsBarCorner(app->BarCorner)) {
            app->BarCorner = 0;
        }
        corner = app->BarCorner;
    }
    // The height counts in the two bottom corners: with the text line the bar is 1305 high instead
    // of 850, so its top lies 455 twips further up.
    const BarPlace at =
        BarCornerPlace(corner, s.ScreenWidthTwips, s.ScreenHeightTwips, kBarWidth, heightTwips_);
    moveTwips(at.left, at.top, kBarWidth, heightTwips_);
}

void ExtAppTools::loadPictures() {
    const std::string folder = layout::SkinFolder();
    const std::pair<const char*, ui::ImageControl*> pictures[] = {
        {"closeapp.gif", &imgCloseApp}, {"vup.gif", &imgVolUp},    {"vdown.gif", &imgVolDown},
        {"rw.gif", &imgBack},           {"ff.gif", &imgForward},   {"moveme.gif", &imgMoveMe},
        {"lists.gif", &imgSwap},        {"bottombar.jpg", &imgBG},
    };
    for (const auto& [file, control] : pictures) {
        if (control == &imgBG) {
            // The background is sized here because its height changes with the music line, and
            // before the load, so that it fits even when the picture is missing.
            imgBG.moveTwips(0, 0, kBarWidth, heightTwips_);
        }
        // A missing picture keeps what the control shows.
        if (auto picture = ui::Picture::load(folder + "/" + file)) {
            control->setPicture(*picture);
        }
    }
}

// Only leaves a note in the log; cancel is not changed, so this handler does not hold up the
// unload.
void ExtAppTools::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    if (unloadMode == ui::vbAppWindows) {
        core::WriteDebugLog(name() + "form unloaded by administrative request - os shutdown");
    }
}

// The new corner travels through the record: placeAtCorner reads it from there, so it must be
// stored first. Without a record the computed corner is dropped and the bar is placed at the top
// left.
void ExtAppTools::imgMoveMe_Click() {
    core::ExtAppInfo* app = record();
    const int32_t corner = NextBarCorner(app != nullptr ? app->BarCorner : 0);
    if (app != nullptr) {
        app->BarCorner = corner;
    }
    placeAtCorner();
}

// The player can be closed while the bar is up, so it is looked up now and not remembered from the
// load. The message given to the trap names the handler that failed.
void ExtAppTools::MoveAhead() {
    core::trap("There has been an error in ExtAppTools.MoveAhead", [] {
        if (shell::AudioPlayerScreen* player = LoadedPlayer()) {
            player->MoveAhead();
        }
    });
}

void ExtAppTools::MoveBack() {
    core::trap("There has been an error in ExtAppTools.MoveBack", [] {
        if (shell::AudioPlayerScreen* player = LoadedPlayer()) {
            player->MoveBack();
        }
    });
}

void ExtAppTools::VolUp() {
    if (shell::AudioPlayerScreen* player = LoadedPlayer()) {
        player->VolUp();
    }
}

void ExtAppTools::VolDown() {
    core::trap("There has been an error in ExtAppTools.VolDown", [] {
        if (shell::AudioPlayerScreen* player = LoadedPlayer()) {
            player->VolDown();
        }
    });
}

// Form_Load calls this after it has shown and placed the label, because the text is set at the
// label's current position.
void ExtAppTools::SetExtAppText() {
    ShowNowPlaying(UCST);
}

}  // namespace navigation
