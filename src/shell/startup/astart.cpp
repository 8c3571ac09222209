/*
 * Runs the first part of the program's start as one chain inside Form_Load, which hands over to
 * secondPart at the end. Sections that can stop the start return false, and Form_Load then leaves
 * at once; steps the program can do without are wrapped singly in core::attempt, so one failing
 * does not keep the next from running. The order matters: the instance lock comes before anything
 * is written, the default files before the values put into them, and the Winamp controller and the
 * database object before the code that uses them.
 */
#include "shell/startup/astart.h"

#include "core/app.h"
#include "core/comenum.h"
#include "core/debuglog.h"
#include "core/defaultfiles.h"
#include "core/diskfunctions.h"
#include "core/endprogram.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/processfunctions.h"
#include "core/registryfunctions.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/volume.h"
#include "core/winamp.h"
#include "mediadb/typelib.h"
#include "platform/display/Gamma.h"
#include "platform/io/FileLock.h"
#include "platform/io/UnixSocket.h"
#include "platform/ipc/Window.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "playerlink/protocol.h"
#include "shell/FormSet.h"

namespace shell {

namespace {

using namespace std::chrono_literals;

constexpr const char* kCrLf = "\r\n";
constexpr uint32_t kClassesRoot = 0x80000000u;
// The database-update server in the program folder, and how long its
// registration run may take.
constexpr const char* kDatabaseServerProgram = "vaskorune";
constexpr auto kRegistrationBound = 10s;

// Winamp's window presets, forced at every start.
constexpr std::pair<const char*, const char*> kWinampPresets[] = {
    {"minimized", "1"}, {"eq_open", "0"}, {"mw_open", "0"},
    {"pe_open", "0"},   {"mb_open", "0"}, {"visplugin_autoexec", "0"},
    {"splash", "0"},    {"disvis", "1"},  {"aot", "0"},
    {"pladv", "1"},     {"repeat", "1"},
};

}  // namespace

astart::astart(FormSet& forms)
    : ui::Form(core::form::kStartUp),
      Timer1(forms.loop(), [this] { Timer1_Timer(); }),
      MSComm1(forms.loop()),
      comAccSense(forms.loop()),
      forms_(forms),
      shutdownRetry_(forms.loop(), [this] { administrativeShutdown(); }),
      later_(forms.loop()),
      receivers_(forms.loop(), MSComm1, *this, *this) {
    setCaption("Drivolantix Control");
    // A small window, shown only when every other form has gone.
    move({0, 0, 240, 60});
    Timer1.setInterval(400);
    MSComm1.OnComm = [this] { MSComm1_OnComm(); };
    comAccSense.OnComm = [this] { comAccSense_OnComm(); };
    core::setBeforePowerOff([this] { saveForPowerOff(); });
}

astart::~astart() {
    removeNotices();
    // The hook set in the constructor captures this form, so it must not outlive it.
    core::setBeforePowerOff(nullptr);
}

void astart::Form_Load() {
    // Declared first so that it is destroyed last: each early return below still lowers
    // startingDepth_, and the outermost one calls startingEnded. Until then a requested shutdown
    // counts as arriving during the start.
    Starting starting(*this);
    installNotices();
    if (!checkMachine()) {
        return;
    }
    // Until the registration test a failing step is skipped.
    core::attempt([] {
        // A player left from earlier is told to close before its presets are rewritten and
        // probeMachine starts one.
        if (ipc::WindowHandle winamp = ipc::findWindow(dxamp::kWindowClass)) {
            ipc::sendMessage(winamp, ipc::kWmCommand, dxamp::kClose, 0);
        }
    });
    // The file has to exist before checkVersion reads the version from it.
    core::attempt([] {
        if (!core::FileExists(core::settingsFile())) {
            core::MakeSettingsFile();
        }
    });
    // The learnt frame interval is written back at the unload, receiver or not.
    core::attempt([&] { IRLearn = remote::LearntFrameInterval(); });
    bool goOn = true;
    // goOn begins as true, so a version check that throws does not stop the start; only the user's
    // No does. checkMachine works the other way round and begins with false.
    core::attempt([&] { goOn = checkVersion(); });
    if (!goOn) {
        return;
    }
    prepareFiles();
    if (!checkRegistration() || !createController()) {
        return;
    }
    probeMachine();
    // The form itself can have been unloaded by now, for instance by a shutdown let through while
    // a message box was waiting, so loaded() is asked as well.
    if (!SettingsAreValid() || !loaded()) {
        return;
    }
    // Errors until the database object are skipped.
    core::attempt([&] { showBootScreen(); });
    core::attempt([&] {
        AddBootItem("Starting Drivolantix");
        AddBootItem("Checking for CDROM drives");
    });
    core::attempt([&] { findOpticalDrives(); });
    core::attempt([] {
        core::settings().Setup =
            core::ReadINI(core::settingsFile(), "main", "Setup", core::iniBoolean).toBoolean();
    });
    if (!createDatabaseObject()) {
        return;
    }
    bool finished = false;
    core::trap("There has been an error in astart.form_load", [&] { finished = secondPart(); });
    (void)finished;
}

bool astart::checkMachine() {
    bool goOn = false;
    core::trap("Drivolantix could not perform initialization routines in astart.Form_Load.", [&] {
        // A lock, not a look at the process list: two starts at the same moment
        // cannot both pass, and another program's name does not matter.
        instanceLock_ = io::tryLockFile(io::runtimeFolder() / kInstanceLockFile);
        if (!instanceLock_) {
            ui::MsgBox(
                "Drivolantix is already running, or has not finished closing out from a previous instance.");
            ui::forms().unloadAll();
            return;
        }
        // Set only once the lock is held, so a second instance unloads with the flag still false
        // and its unload can tell that the program folder belongs to another run. It precedes the
        // skin check, so a missing skin folder unloads as the sole instance.
        soleInstance_ = true;
        if (!core::FolderExists(core::appFile("skins"))) {
            ui::MsgBox(std::string("Cannot find skin directory") + kCrLf + core::AppPath().string() +
                       "/skins does not exist");
            ui::forms().unloadAll();
            return;
        }
        // Only a warning: after the box the start goes on.
        if (display::logicalDpi().x != 96) {
            ui::MsgBox(std::string("Your DPI settings for your video card are not ") +
                           "set to 96 DPI.  Drivolantix will still run, however " +
                           "it will not appear to be shown on the screen correctly." +
                           "You can change this setting back by going to Control Panel / Display / "
                           "Settings / Advanced." +
                           kCrLf +
                           "Set it to 96DPI, then restart your computer.  If you have done this "
                           "already, and you " +
                           " still see this message, you may still need to restart your computer.",
                       ui::vbOKOnly, "Warning: Display Settings Incorrect");
        }
        goOn = true;
    });
    return goOn;
}

// Compares the version texts exactly. On a mismatch, Yes writes this program's version into the
// file, leaves the other settings as they are and goes on; No leaves the file alone, unloads every
// form and stops the start.
bool astart::checkVersion() {
    const std::string version =
        core::ReadINI(core::settingsFile(), "main", "version", core::iniText).toString();
    if (version == core::versionText()) {
        return true;
    }
    const int answer = ui::MsgBox(
        std::string("Your settings.ini file appears to be from a different version of Drivolantix.") + kCrLf +
            "do you want Drivolantix to try to fix this problem?",
        ui::vbYesNo);
    if (answer == ui::vbYes) {
        core::WriteINI(core::settingsFile(), "main", "Version", core::versionText());
        ui::MsgBox(
            "If you have trouble, you should run RESET.bat from the Drivolantix directory, then re-launch.");
        return true;
    }
    ui::MsgBox(
        "To avoid this issue, you should run RESET.bat from the Drivolantix directory, then re-launch.");
    ui::forms().unloadAll();
    return false;
}

// Makes only the files that are missing, so a user's own stay untouched. It runs before
// checkRegistration, which writes the player's presets into winamp.ini.
void astart::prepareFiles() {
    core::attempt([] {
        if (!core::FileExists(core::appFile("kb.ini"))) {
            core::MakeKBFile();
        }
    });
    core::attempt([] {
        if (!core::FileExists(core::appFile("winamp.ini"))) {
            core::MakeWinampFile();
        }
    });
    core::attempt([] {
        if (!core::FileExists(core::appFile("debug.log"))) {
            core::MakeDebugLog();
        }
    });
}

// When the class key is missing, this start serves only to register the server: it runs the
// server, looks for the key again, reports the outcome and ends the program either way. The next
// start that finds the key goes straight on to the ini values below.
bool astart::checkRegistration() {
    try {
        if (!core::RegKeyExists(mediadb::typelib::kProgId, runtime::Variant(int32_t(kClassesRoot)))) {
            // Run once without arguments of its own, the server registers itself.
            process::StartInfo registration{
                core::AppPath() / kDatabaseServerProgram,
                {"--system-folder", registry::systemRegistry().file().parent_path().string()},
                core::AppPath(),
                {}};
            registration.endsWithUs = true;
            const int32_t pid = process::start(registration);
            // The result only picks the wording of the log line; a server that overran the bound
            // but wrote its key still counts as registered.
            const bool finished =
                process::waitUntil([pid] { return !process::isRunning(pid); }, kRegistrationBound);
            // The run is no proof: the key itself says whether it registered.
            if (core::RegKeyExists(mediadb::typelib::kProgId, runtime::Variant(int32_t(kClassesRoot)))) {
                ui::MsgBox("Vaskorune.exe registered!  Restart the application");
            } else {
                core::WriteDebugLog(
                    std::string("Vaskorune.exe could not be registered: ") +
                    (finished ? "it ended without writing " : "it did not end within 10 s, no ") +
                    mediadb::typelib::kProgId);
                ui::MsgBox("Vaskorune.exe could not be registered. See debug.log.");
            }
            core::End();
        }
        core::WriteINI(core::settingsFile(), "Temp", "PWR", "0");
        const std::string winamp = core::appFile("winamp.ini");
        // Written before probeMachine starts the player, replacing whatever values the file held
        // for these keys.
        for (const auto& [key, value] : kWinampPresets) {
            core::WriteINI(winamp, "Winamp", key, value);
        }
        return true;
    } catch (const std::exception&) {
        ui::MsgBox("An activeX EXE is not correctly registered.");
        ui::forms().unloadAll();
        return false;
    }
}

bool astart::createController() {
    try {
        clsWinamp = std::make_unique<core::cWinamp>(forms_.loop());
        return true;
    } catch (const std::exception&) {
        ui::MsgBox("Error Referencing Winamp Class");
        ui::forms().unloadAll();
        // No value is returned after this call, so End() must not come back. The caller relies on
        // a true result meaning that clsWinamp is set, as probeMachine uses it without a test.
        core::End();
    }
}

// Each probe has its own attempt, so a player that fails to start does not cost the locale or the
// screen size. IsWinNT is set only after the port enumeration has returned; if that throws, the
// flag keeps its earlier value.
void astart::probeMachine() {
    core::Settings& s = core::settings();
    core::attempt([&] {
        clsWinamp->WinAMP_Start();
        clsWinamp->WinAMP_FindWindow();
    });
    // The one enumeration here stands for the NT family's.
    core::attempt([&] {
        core::EnumComPortsNT();
        s.IsWinNT = true;
    });
    core::attempt([&] {
        s.DecimalSeparator = core::GetLocaleString(core::LOCALE_USER_DEFAULT, core::LOCALE_SDECIMAL);
    });
    core::attempt([&] { GetResolutions(); });
}

// An object that already exists is kept, though the boot step is counted again. Otherwise the new
// client gets this form as its event receiver, which leads its events to the DB_OBJ_ handlers. If
// the construction throws, DB_OBJ stays empty and Form_Load stops before secondPart.
bool astart::createDatabaseObject() {
    AddBootItem("Initializing Database System");
    if (DB_OBJ) {
        return true;
    }
    try {
        DB_OBJ = std::make_unique<library::clsDB>(forms_.loop(), events(), registry::systemRegistry(),
                                                  core::AppPath());
        return true;
    } catch (const std::exception&) {
        ui::MsgBox("Could not reference Vaskorune.exe");
        core::ReportFatalError("Could not reference Vaskorune.exe", "Not Registered", 0);
        return false;
    }
}

}  // namespace shell
