/*
 * Keeps the active skin and the dimmer in step with the time of day. A check picks the wanted skin
 * from the settings, applies it to the forms when the name differs from the active one, and then
 * brings the dimmer into line. Names that failed to load stay in one static record between checks.
 */
#include "shell/daynight.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/formnames.h"
#include "core/settings.h"
#include "layout/daynight.h"
#include "layout/skinfo.h"
#include "shell/ScreenForm.h"
#include "shell/applyskin.h"
#include "shell/screens/StartUpServices.h"

namespace shell {

namespace {

// Configured skins that failed to load, remembered with the names configured
// at the time, so that three timers a second do not bring up the skin
// message again and again.
struct UnreadableSkins {
    std::vector<std::string> names;
    std::string day;
    std::string night;
};

UnreadableSkins& unreadable() {
    static UnreadableSkins skins;
    return skins;
}

}  // namespace

void checkDayAndNight(runtime::Date now) {
    core::Settings& s = core::settings();
    const std::optional<bool> day = layout::IsDayTime(s.Time1, s.Time2, now);
    if (!day) {
        return;
    }
    UnreadableSkins& bad = unreadable();
    // A change to either configured name empties the list, so a skin that failed before gets
    // another try.
    if (bad.day != s.CurrentSkin || bad.night != s.CurrentNTSkin) {
        bad = {{}, s.CurrentSkin, s.CurrentNTSkin};
    }
    const std::string& wanted = *day ? s.CurrentSkin : s.CurrentNTSkin;
    const bool knownBad = std::find(bad.names.begin(), bad.names.end(), wanted) != bad.names.end();
    const std::string previous = s.ActiveSkin;
    // With a known bad skin the name becomes the safe-mode one, which is already active after the
    // fallback, so the comparison below finds no change and nothing is applied.
    s.ActiveSkin = knownBad ? std::string(layout::kSafeModeSkin) : wanted;
    if (s.ActiveSkin != previous) {
        const std::string asked = s.ActiveSkin;
        ApplySkinToAllForms();
        // Loading may replace ActiveSkin itself. A name other than the one asked for means the
        // fallback took place.
        if (s.ActiveSkin != asked) {
            bad.names.push_back(asked);
        }
    }
    StartUpServices* start = formNamed<StartUpServices>(core::form::kStartUp);
    if (start == nullptr || !s.AutoDimScreen) {
        return;
    }
    if (*day && start->DimStatus()) {
        start->SetDimmer(false);
    } else if (!*day && !start->DimStatus()) {
        start->SetDimmer(true);
    }
}

}  // namespace shell
