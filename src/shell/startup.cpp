#include "shell/startup.h"

#include <clocale>
#include <cstdio>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/defaultfiles.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/FormRegistry.h"

namespace shell {

std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--program-folder") {
            if (i + 1 >= argc) {
                error = "--program-folder needs a folder";
                return std::nullopt;
            }
            options.programFolder = argv[++i];
        } else if (arg.rfind("--program-folder=", 0) == 0) {
            options.programFolder = arg.substr(std::string("--program-folder=").size());
        } else if (arg == "--headless") {
            options.headless = true;
        } else {
            error = "unknown argument: " + arg;
            return std::nullopt;
        }
    }
    return options;
}

void WriteMissingDefaultFiles() {
    using core::appFile;
    using core::FileExists;
    if (!FileExists(appFile("settings.ini"))) {
        core::MakeSettingsFile();
    }
    if (!FileExists(appFile("kb.ini"))) {
        core::MakeKBFile();
    }
    if (!FileExists(appFile("winamp.ini"))) {
        core::MakeWinampFile();
    }
    if (!FileExists(appFile("debug.log"))) {
        core::MakeDebugLog();
    }
}

int RunFrontEnd(const Options& options) {
    std::setlocale(LC_ALL, "");
    std::filesystem::path folder =
        options.programFolder.empty() ? core::executableFolder() : options.programFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "drivolantix: the program folder %s does not exist\n", folder.c_str());
        return 1;
    }
    core::setAppPath(std::filesystem::absolute(folder, ec));

    bool ending = false;
    ui::forms().setOnEmpty([&] { ending = true; });

    core::Settings& s = core::settings();
    // The environment variable OS that chose the serial-port enumeration
    // does not exist here: the one Linux enumeration stands for the NT one.
    s.IsWinNT = true;
    s.DecimalSeparator = runtime::userLocale().decimalSeparator;

    bool ok = core::trap("An error occured in astart.Form_Load ", [&] {
        WriteMissingDefaultFiles();
        core::LoadSettings();
        core::LoadRemoteKeys();
        core::LoadKeyboardKeys();
    });
    if (!ok || ending) {
        return 1;
    }
    core::WriteDebugLog("Settings loaded from " + core::appFile("settings.ini"));
    std::printf("Drivolantix %s: program folder %s, settings loaded; the screens come in later versions.\n",
                core::versionText().c_str(), core::AppPath().c_str());
    return 0;
}

}  // namespace shell
