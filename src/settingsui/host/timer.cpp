// The 100 ms status timer: clock, folder labels and the database lights.
#include "core/dbstatus.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Locale.h"
#include "settingsui/host/settings.h"

namespace settingsui {

namespace {

const ui::Color kRed(255, 0, 0);
const ui::Color kGreen(0, 255, 0);
const ui::Color kYellow(255, 255, 0);
const ui::Color kBlack = ui::Color::black();

}  // namespace

// Reads the settings afresh on each tick, so changed folders or a changed database status show up
// without any notification. Each label has its own attempt, so one failing does not hold back the
// others.
void settings::Timer1_Timer() {
    const core::Settings& s = core::settings();
    core::attempt([&] { lblTime.setCaption(runtime::formatLongTime(runtime::Now())); });
    core::attempt([&] { lblMediaDir.setCaption("Current   -   " + s.MediaDir); });
    core::attempt([&] { lblPlaylistDir.setCaption("Current  -  " + s.PlayListDir); });
    core::attempt([&] {
        switch (s.DBStatus) {
            case core::dbstatus::kDisabled:
                showStatus("Disabled", false, kRed, false, kBlack);
                break;
            case core::dbstatus::kOffline:
                showStatus("Offline", false, kRed, false, kBlack);
                break;
            // The only status whose word depends on manualdb. Without it the lights change but the
            // previous caption stays.
            case core::dbstatus::kCheckPoint:
                showStatus("CheckPoint", true, kBlack, true, kBlack);
                break;
            case core::dbstatus::kInitialized:
                showStatus("Initialized", false, kBlack, true, kBlack);
                break;
            case core::dbstatus::kRebuilding:
                showStatus("Rebuilding", false, kBlack, true, kBlack);
                break;
            case core::dbstatus::kReady:
                showStatus("Ready", false, kBlack, false, kGreen);
                break;
            // An unlisted status leaves the caption and all three lights as they were.
            default:
                break;
        }
    });
}

// Sets the three lights together, so none keeps a colour from an earlier status: one goes to
// Shape1, three to Shape3, and Shape2 is either blinking or black.
void settings::showStatus(const char* word, bool wordOnlyWithManualDb, ui::Color one, bool blink,
                          ui::Color three) {
    if (!wordOnlyWithManualDb || core::settings().manualdb) {
        lblDBStatus.setCaption(word);
    }
    Shape1.setBackColor(one);
    if (blink) {
        // The shape's own colour is the blink state: black turns yellow on this tick and black
        // again on the next. At 100 ms a tick, a full blink takes 200 ms.
        Shape2.setBackColor(Shape2.backColor() == kBlack ? kYellow : kBlack);
    } else {
        Shape2.setBackColor(kBlack);
    }
    Shape3.setBackColor(three);
}

}  // namespace settingsui
