// Tab 1's machine options: the optical drive, the default shell, the
// AutoPlay policy and the desktop launcher.
#include <filesystem>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/registryfunctions.h"
#include "core/settings.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageBox.h"
#include "settingsui/host/paths.h"
#include "settingsui/host/settings.h"

namespace settingsui {

namespace {

constexpr const char* kPoliciesKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* kNoAutoRun = "NoDriveTypeAutoRun";
constexpr int32_t kAllOff = 255;
constexpr int32_t kSystemDefault = 145;

// The policy key, open for its scope; 0 when it cannot be opened.
class PolicyKey {
public:
    PolicyKey()
        : key_(core::openRegKey(static_cast<uint32_t>(registry::Root::CurrentUser), kPoliciesKey, false)) {}
    ~PolicyKey() {
        if (key_ != 0) {
            core::closeRegKey(key_);
        }
    }
    PolicyKey(const PolicyKey&) = delete;
    PolicyKey& operator=(const PolicyKey&) = delete;

    // A missing key or value reads as 0.
    int32_t read() const {
        runtime::Variant v;
        if (key_ == 0 || core::GetRegValue(key_, kNoAutoRun, v) != 0 || v.isEmpty()) {
            return 0;
        }
        return v.toLong();
    }
    void write(int32_t value) const {
        if (key_ != 0) {
            int32_t type = registry::REG_DWORD;
            core::SetRegValue(key_, kNoAutoRun, type, runtime::Variant(value));
        }
    }

private:
    int32_t key_;
};

}  // namespace

void settings::readAutoPlayState() {
    if (PolicyKey().read() == kAllOff) {
        chkDisableAutoPlay.setValue(1);
    }
}

void settings::cboCDDrive_Click() {
    core::Settings& s = core::settings();
    if (cboCDDrive.Text() != s.CDDriveLetter) {
        s.CDDriveLetter = cboCDDrive.Text();
        core::WriteINI(core::settingsFile(), "main", "CDDriveLetter", s.CDDriveLetter);
    }
}

// On Linux the entry is kept for a system that reads it; it changes nothing.
void settings::chkbxMakeDXdefaultShell_Click() {
    core::trap("An error occured in settings.chkbxMakeDXdefaultShell_Click ", [&] {
        core::WriteINI(systemIniFile(), "boot", "shell",
                       chkbxMakeDXdefaultShell.Value() == 1 ? ownProgramPath() : std::string("explorer.exe"));
    });
}

void settings::chkDisableAutoPlay_Click() {
    core::trap("An error occured in settings.chkDisableAutoPlay_Click ", [&] {
        if (chkDisableAutoPlay.Value() == 1) {
            DisableAutoPlay();
        } else {
            RestoreAutoPlay();
        }
        if (visible() && core::settings().Setup) {
            ui::MsgBox("You must reboot your system for this setting to take effect",
                       ui::vbOKOnly | ui::vbInformation, "Global Settings Change");
        }
    });
}

// The value found is kept only when it is not ours already, so re-ticking
// the box at every opening keeps the one from before.
void settings::DisableAutoPlay() {
    const PolicyKey key;
    const int32_t now = key.read();
    if (now != kAllOff) {
        key.write(kAllOff);
        core::WriteINI(core::settingsFile(), "main", "AutoPlayByte", std::to_string(now));
    }
}

// A missing kept value counts as none kept, which brings back the system's
// default rather than 0.
void settings::RestoreAutoPlay() {
    const std::string kept =
        core::ReadINI(core::settingsFile(), "main", "AutoPlayByte", core::iniText).toString();
    int32_t value = -1;
    if (!kept.empty()) {
        value = core::ReadINI(core::settingsFile(), "main", "AutoPlayByte", core::iniLong).toLong();
    }
    const PolicyKey key;
    if (value != key.read()) {
        key.write(value == -1 ? kSystemDefault : value);
    }
    core::WriteINI(core::settingsFile(), "main", "AutoPlayByte", "-1");
}

void settings::btnLaunchExplorer_Click() {
    core::trap("An error occured in settings.btnLaunchExplorer_Click ", [&] {
        bExitApp.setEnabled(true);
        const std::filesystem::path desktop =
            std::filesystem::path(systemIniFile()).parent_path() / "explorer";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(desktop, ec)) {
            core::WriteDebugLog("Launch Explorer: there is no desktop program " + desktop.string());
            return;
        }
        process::start({desktop, {}, {}, {}});
    });
}

}  // namespace settingsui
