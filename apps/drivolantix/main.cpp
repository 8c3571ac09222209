#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/formnames.h"
#include "library/playlists/playlists.h"
#include "navigation/gps/form/frmGPS.h"
#include "navigation/settings/settingsExternalApp.h"
#include "navigation/settings/settingsGPS.h"
#include "navigation/toolbar/ExtAppTools.h"
#include "navigation/toolbar/ToolbarLauncher.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "players/audio/playmp3.h"
#include "players/video/playmovie.h"
#include "radio/settings/settingsFMXM.h"
#include "radio/xm/XMChannelTable.h"
#include "radio/xm/frmXMCtl.h"
#include "remote/page/settingsRemote.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/host/settings.h"
#include "settingsui/sync/settingsSYNC.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "shell/ScreenForm.h"
#include "shell/startup/astart.h"
#include "settingsui/keyboard/settingsKeyboard.h"
#include "shell/startup/startup.h"

namespace {

// The last word on an error nothing else trapped: on the error output and,
// when the program folder already keeps one, in its debug.log.
int reportEscaped(const shell::Options& options, const std::string& what) {
    std::fprintf(stderr, "drivolantix: ended by an error: %s\n", what.c_str());
    std::error_code ec;
    const std::filesystem::path folder =
        options.programFolder.empty() ? process::executableFolder() : options.programFolder;
    if (std::filesystem::exists(folder / "debug.log", ec)) {
        core::setAppPath(std::filesystem::absolute(folder, ec));
        core::WriteDebugLog("The program ended on an error: " + what);
    }
    return 1;
}

// The screens the front end brings along; each is made when the start-up
// first creates it, on the desktop's loop.
shell::ScreenFactories ScreenFactories() {
    return {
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
             if (start == nullptr) {
                 return nullptr;
             }
             return std::make_unique<remote::settingsRemote>(*start, start->receivers(), start->MSComm1);
         }},
        {core::form::kSettingsExternalApp,
         [] { return std::make_unique<navigation::settingsExternalApp>(); }},
        {core::form::kSettingsGPS, [] { return std::make_unique<navigation::settingsGPS>(); }},
        {core::form::kSettingsKeyboard, [] { return std::make_unique<settingsui::settingsKeyboard>(); }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = shell::parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr,
                     "drivolantix: %s\n"
                     "usage: drivolantix [--program-folder DIR] [--system-folder DIR] [--headless]\n",
                     error.c_str());
        return 2;
    }
    // The XM channel table is there for the whole run, filled while the XM
    // control is loaded.
    radio::xm::XMChannelTable xmChannels;
    runtime::Installed<shell::XMChannelInfo>::Scope xmChannelsInstalled(xmChannels);
    navigation::ToolbarLauncher launcher;
    runtime::Installed<shell::ExtAppLauncher>::Scope launcherInstalled(launcher);
    try {
        return shell::RunFrontEnd(*options, ScreenFactories());
    } catch (const std::exception& e) {
        return reportEscaped(*options, e.what());
    } catch (...) {
        return reportEscaped(*options, "unknown error");
    }
}
