// The start-up behind the boot screen: the boot steps, the skin of the
// hour, the second half that creates the screens, and the GPS opener.
#include <chrono>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/fileinfo.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/settings.h"
#include "core/textfunctions.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "dbaccess/modDB.h"
#include "layout/daynight.h"
#include "layout/resolutions.h"
#include "layout/skinfo.h"
#include "platform/drives/Drives.h"
#include "platform/event/EventLoop.h"
#include "platform/nav/Navigator.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "remote/dispatch/IRCommand.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/MainMenuScreen.h"
#include "shell/screens/SettingsScreen.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

// Carries the start from the boot screen to the main menu. findOpticalDrives fills the drive list
// that checkCDDriveLetter later reads, so it has to run before secondPart. secondPart either hands
// over to the settings screen on a first run, or picks the skin, settles the optical drive and
// calls FinishExecution, which loads the user settings, starts the devices and creates the
// screens. Progress goes through AddBootItem, which moves the boot screen's bar. LoadGPS and
// IRCommand serve the running program rather than this sequence.
void bringToFront(ui::Form& form) {
    // Our own forms share the one window; only a real one is asked for the focus.
    if (ui::Desktop* d = ui::desktop(); d != nullptr && d->windowed()) {
        core::ForceForegroundWindow(int32_t(form.hWnd()));
    }
}

}  // namespace

// The boot screen is given only the running count; the text itself stays in bootItems_.
void astart::AddBootItem(const std::string& sMsg) {
    ++BootCount;
    ++iBootProgress;
    bootItems_.push_back(sMsg);
    bootForm(forms_).SetProgress(iBootProgress);
}

bool astart::GetResolutions() {
    if (ui::Desktop* d = ui::desktop()) {
        layout::GetResolutions(*d);
        d->setProgramArea({core::settings().ScreenWidth, core::settings().ScreenHeight});
    }
    // True even without a desktop, so the result does not tell whether a program area was set.
    return true;
}

void astart::showBootScreen() {
    const core::Settings& s = core::settings();
    BlackBackground& boot = bootForm(forms_);
    boot.Load();
    bringToFront(boot);
    // The end of the bar is a step count: 13, one more for XM, three more for GPS, so 17 with
    // both. The three match module 1, which can report the check, the detection and the loading of
    // its screen. Steps that do not apply leave the bar short, and FinishExecution sets it to the
    // end.
    boot.InitProgress(0, 13 + (s.XMEnabled ? 1 : 0) + (s.GPSModule != 0 ? 3 : 0));
    boot.Show();
}

void astart::findOpticalDrives() {
    core::Settings& s = core::settings();
    // Mount points keep their letter case: on Linux it is part of the path.
    for (const drives::DriveInfo& drive : drives::system().list()) {
        if (drive.type == drives::DriveType::Optical) {
            // Means only that some optical drive exists; checkCDDriveLetter gives the flag its
            // final value. Roots are appended, so a second call would list each drive twice.
            s.CDDriveValid = true;
            s.CDDrives.emplace_back(runtime::trimBlanks(drive.root));
        }
    }
}

// False means the clock could not be read and the forms are already unloaded. True also covers the
// first run, where the settings screen has taken over and FinishExecution has not been called.
bool astart::secondPart() {
    core::Settings& s = core::settings();
    if (!s.Setup) {
        Timer1.setEnabled(true);
        if (auto* setup = dynamic_cast<SettingsScreen*>(forms_.instance(core::form::kSettings))) {
            bootForm(forms_).ClearScreen();
            setup->IsFirstRun = true;
            setup->Load();
            return true;
        }
        // A program built without the settings screen starts as any other.
    }
    AddBootItem("Validating Settings");
    if (s.GPSModule == 1) {
        AddBootItem("Checking for GPS");
        if (GetDestinatorInstalled()) {
            AddBootItem("Destinator Detected");
        }
    } else if (s.GPSModule == 2 && core::FileExists(s.EXTGPSexeName)) {
        AddBootItem(s.EXTGPSexeName + " is a valid executable");
    }
    if (!chooseSkin()) {
        return false;
    }
    // Needs ActiveSkin, which chooseSkin has just set.
    layout::LoadSkin();
    checkCDDriveLetter();
    if (s.UseScaling) {
        AddBootItem("Using Adaptive Font Scaling");
    }
    // Done before the timer is enabled, because the timer's tick decides from DBStatus whether to
    // begin a database pass.
    if (s.DBStatus == core::dbstatus::kOffline) {
        library::InitDB(false);
    }
    Timer1.setEnabled(true);
    FinishExecution();
    return true;
}

bool astart::chooseSkin() {
    core::Settings& s = core::settings();
    AddBootItem("Setting Current Skin");
    // An empty result means the time could not be judged, which is different from night: the user
    // is told, the forms go, and the caller must stop.
    const std::optional<bool> day = layout::IsDayTime(s.Time1, s.Time2, runtime::Now());
    if (!day) {
        ui::MsgBox(std::string("Your time must be formatted to this format 'HH:MM:SS AM' in order for this "
                               "application to function.") +
                       "\r\n" + "Change your clock settings, then run Reset.bat",
                   ui::vbOKOnly, "Clock settings incorrect");
        ui::forms().unloadAll();
        return false;
    }
    s.ActiveSkin = *day ? s.CurrentSkin : s.CurrentNTSkin;
    return true;
}

// Matches the saved drive against the drives found at this start.
void astart::checkCDDriveLetter() {
    core::Settings& s = core::settings();
    if (!s.CDDriveValid || s.CDDrives.empty()) {
        s.CDDriveValid = false;
        // Set in memory only. The settings file keeps the saved drive, so it can match again at a
        // later start when the drive is back.
        s.CDDriveLetter = "NONE";
        return;
    }
    s.CDDriveValid = false;
    if (s.CDDriveLetter != "NONE") {
        for (const std::string& drive : s.CDDrives) {
            // An exact comparison, letter case included, as the roots were stored with theirs.
            if (drive == s.CDDriveLetter) {
                s.CDDriveValid = true;
                break;
            }
        }
    }
    if (!s.CDDriveValid) {
        // With drives "/media/cdrom0" and "/media/cdrom1" and a saved "NONE", the loop is skipped,
        // "/media/cdrom0" is taken and written to the file, and the next start finds it as a
        // match.
        s.CDDriveLetter = s.CDDrives[0];
        core::WriteINI(core::settingsFile(), "main", "CDDriveLetter", s.CDDriveLetter);
    }
}

void astart::FinishExecution() {
    // Declared outside the try, so it still lives while the catch block reports an error.
    Starting starting(*this);
    core::Settings& s = core::settings();
    // Number of the step last entered, raised by hand before each group of calls. The fatal error
    // report quotes it, so a new step needs its own number to be told apart.
    int line = 0;
    try {
        line = 1;
        forms_.release(core::form::kSettings);
        line = 2;
        AddBootItem("Revving Drivolantix");
        // Splitting at the colon turns "MPG:AVI" into two entries. callUpdateDB hands both lists
        // to the database pass.
        s.AudioExt = core::Split(s.AudioExtensions, ':');
        s.VideoExt = core::Split(s.VideoExtensions, ':');
        line = 3;
        s.FirstRadioType =
            core::ReadINI(core::settingsFile(), "main", "FirstRadioType", core::iniInteger).toInteger();
        line = 4;
        AddBootItem("Loading User Settings");
        core::LoadRemoteKeys();
        core::LoadKeyboardKeys();
        line = 5;
        // A remote that fails to start is logged and shown on the boot screen, but the start goes
        // on without it.
        if (s.RemoteStatus) {
            if (InitRemote()) {
                AddBootItem("Initializing the Remote");
            } else {
                core::WriteDebugLog("Error Starting the Remote");
                AddBootItem("ERROR - Initializing the Remote");
            }
        }
        line = 6;
        s.RemoteBuffer.clear();
        // Must follow InitRemote: when the remote and the accessory line share a port,
        // openAccSensePort checks whether the receiver already has it open, and opens the port
        // itself if not.
        initAccSense();
        // While this is false the supervisor's tick leaves the player alone, so it cannot start a
        // second one beside the start below.
        s.AppReady = false;
        // Until the hook is in, codes posted by PostUSBUIRTCode are dropped and sleep and resume
        // notices are ignored.
        HookWindow();
        line = 7;
        if (!clsWinamp->WinAMP_FindWindow()) {
            AddBootItem("Loading Winamp");
            clsWinamp->WinAMP_Start();
        }
        line = 8;
        AddBootItem("Loading Main Menu");
        forms_.kept(core::form::kMainMenu).Load();
        AddBootItem("Loading Media Browser");
        forms_.create(core::form::kLibrary);
        AddBootItem("Loading Movie Player");
        forms_.create(core::form::kVideoPlayer);
        AddBootItem("Loading Media Player");
        forms_.create(core::form::kAudioPlayer);
        if (s.GPSModule != 0) {
            AddBootItem("Loading GPS System");
            forms_.create(core::form::kGps);
        }
        if (s.XMEnabled) {
            AddBootItem("Loading XM Control");
            forms_.create(core::form::kXMControl);
        }
        if (!loaded()) {
            return;  // a screen's load ended the program
        }
        line = 9;
        AddBootItem("Finished Loading");
        BlackBackground& boot = bootForm(forms_);
        boot.SetProgressToMax();
        // Waiting messages run here and in the short wait below, and one of them may unload this
        // form; that is why loaded() is asked again before the menu is shown.
        forms_.loop().pumpPending();
        core::LetMessagesRun(forms_.loop(), std::chrono::milliseconds(100));
        boot.ClearScreen();
        boot.Refresh();
        if (!loaded()) {
            return;
        }
        line = 10;
        // The cast is to a reference, so a form of another type throws and is reported as step 10.
        dynamic_cast<MainMenuScreen&>(forms_.kept(core::form::kMainMenu)).ReShow();
    } catch (const std::exception& e) {
        const runtime::Error err = core::asRuntimeError(e);
        core::ReportFatalError(
            "There has been an error in astart.FinishExecution on line: " + std::to_string(line),
            err.description(), err.number());
    }
}

// An error from the navigation component is caught by attempt and leaves the answer at false, so a
// component that cannot reply counts as not installed and the start continues.
bool astart::GetDestinatorInstalled() {
    bool installed = false;
    core::attempt([&] {
        // The navigation component answers for itself whether it can run here.
        const nav::Installation found = nav::system().installation();
        if (!found.installed) {
            return;
        }
        core::WriteDebugLog("Destinator Version: " + found.version);
        installed = found.version.find('2') != std::string::npos;
    });
    return installed;
}

void astart::LoadGPS(int32_t Mode) {
    const core::Settings& s = core::settings();
    if (s.GPSModule < 1 || s.GPSModule > 3) {
        return;
    }
    // The screen is created before the module is looked at, so with module 2 it exists even when
    // the external program is missing and nothing is shown.
    auto* gps = dynamic_cast<GpsScreen*>(forms_.create(core::form::kGps));
    if (gps == nullptr) {
        core::WriteDebugLog("There is no GPS screen to show");
        return;
    }
    switch (s.GPSModule) {
        case 1:
            gps->ReShow(Mode);
            gps->ReDrawStatus();
            break;
        case 2:
            // Checked at each call, as the file may have gone since the start; without it the
            // request ends silently.
            if (core::FileExists(s.EXTGPSexeName)) {
                gps->ReShow(Mode);
            }
            break;
        default:
            gps->ReShow(Mode);
            break;
    }
}

// --- The remote ---

void astart::IRCommand(const std::string& sData) {
    // The remote:: prefix is needed: a plain IRCommand would name this method again. The form
    // passes itself twice because it fills both of the dispatcher's roles.
    remote::IRCommand(sData, *this, *this);
}

}  // namespace shell
