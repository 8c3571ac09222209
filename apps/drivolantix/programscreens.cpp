/*
 * Builds the table of screen factories, pairing each form name with a lambda that constructs the
 * screen. Filling the table constructs nothing: ui::desktop() and its loop are looked up inside
 * the lambdas, so the desktop has to exist when a factory runs, not when the list is made. Screens
 * take either the loop or no argument, except the remote settings page, which is built from the
 * start-up form and therefore needs that form to be there first. The finished list goes through
 * shell::withShellForms, and its result is what callers get.
 */
#include "programscreens.h"

#include "core/formnames.h"
#include "library/browser/playlists.h"
#include "navigation/gps/screen/frmGPS.h"
#include "navigation/settings/settingsExternalApp.h"
#include "navigation/settings/settingsGPS.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "platform/ui/Desktop.h"
#include "players/audio/playmp3.h"
#include "players/video/playmovie.h"
#include "radio/settings/settingsFMXM.h"
#include "radio/xm/frmXMCtl.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/host/settings.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "settingsui/remote/settingsRemote.h"
#include "settingsui/sync/settingsSYNC.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "shell/ScreenForm.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace frontend {

shell::ScreenFactories ProgramScreens() {
    return shell::withShellForms({
        {core::form::kLibrary, [] { return std::make_unique<library::playlists>(ui::desktop()->loop()); }},
        {core::form::kAudioPlayer, [] { return std::make_unique<players::playmp3>(ui::desktop()->loop()); }},
        {core::form::kVideoPlayer,
         [] { return std::make_unique<players::playmovie>(ui::desktop()->loop()); }},
        {core::form::kXMControl, [] { return std::make_unique<radio::xm::frmXMCtl>(ui::desktop()->loop()); }},
        {core::form::kGps, [] { return std::make_unique<navigation::frmGPS>(ui::desktop()->loop()); }},
        {core::form::kExtAppTools,
         [] { return std::make_unique<navigation::ExtAppTools>(ui::desktop()->loop()); }},
        {core::form::kSettings, [] { return std::make_unique<settingsui::settings>(ui::desktop()->loop()); }},
        {core::form::kSettingsAppearance, [] { return std::make_unique<settingsui::settingsAppearance>(); }},
        {core::form::kSettingsActions, [] { return std::make_unique<settingsui::settingsActions>(); }},
        {core::form::kSettingsDebug, [] { return std::make_unique<settingsui::settingsDebug>(); }},
        {core::form::kSettingsSync,
         [] { return std::make_unique<settingsui::settingsSYNC>(ui::desktop()->loop()); }},
        {core::form::kSettingsVisuals,
         [] { return std::make_unique<settingsui::settingsVisuals>(ui::desktop()->loop()); }},
        {core::form::kFMXMSettings,
         [] { return std::make_unique<radio::settingsFMXM>(ui::desktop()->loop()); }},
        {core::form::kSettingsRemote,
         []() -> std::unique_ptr<ui::Form> {
             // The page works the start-up form's receivers, loaded first.
             auto* start = shell::formNamed<shell::astart>(core::form::kStartUp);
             // Without a start-up form there is nothing to build the page from, so this factory
             // yields null and whoever runs it has to cope with that. The lambda spells out its
             // return type because nullptr and the unique_ptr below would otherwise deduce two
             // different types and not compile.
             if (start == nullptr) {
                 return nullptr;
             }
             // Dereferences start, so the null test has to stay ahead of it. The lambda only
             // borrows the form; ownership of the new page alone passes to the caller.
             return std::make_unique<remote::settingsRemote>(*start, start->receivers(), start->MSComm1);
         }},
        {core::form::kSettingsExternalApp,
         [] { return std::make_unique<navigation::settingsExternalApp>(); }},
        {core::form::kSettingsGPS, [] { return std::make_unique<navigation::settingsGPS>(); }},
        {core::form::kSettingsKeyboard, [] { return std::make_unique<settingsui::settingsKeyboard>(); }},
    });
}

}  // namespace frontend
