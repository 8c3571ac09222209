#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/mscomm.h"
#include "dbaccess/clsDBClient.h"
#include "layout/dimmer.h"
#include "platform/event/Clock.h"
#include "platform/event/DeferredCall.h"
#include "platform/event/Timer.h"
#include "platform/io/UniqueFd.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Form.h"
#include "remote/RemoteFields.h"
#include "remote/RemoteHost.h"
#include "remote/receive/Receivers.h"
#include "shell/screens/StartUpServices.h"

namespace core {
class cVolume;
class cWinamp;
}  // namespace core
namespace power {
class PowerService;
enum class Notice;
}  // namespace power

namespace shell {

class FormSet;

// The file in the runtime folder whose lock the running instance holds.
inline constexpr const char* kInstanceLockFile = "drivolantix.lock";

// The start-up form: never shown, loaded first; its load runs the whole
// start-up (astart.cpp, astart_boot.cpp) and it stays loaded for the run,
// owning the supervisor timer, the Winamp controller, the database-update
// object and the dimmer (astart_supervisor.cpp), the accessory-line watch
// (astart_acc.cpp), the window subclass with the suspend and resume
// (astart_subclass.cpp, astart_suspend.cpp) and the orderly shutdown
// (astart_unload.cpp).
class astart final : public ui::Form,
                     public remote::RemoteFields,
                     public remote::RemoteHost,
                     public StartUpServices,
                     private library::clsDBEvents {
public:
    explicit astart(FormSet& forms);
    ~astart() override;

    // --- Start-up ---
    // The second half: key maps, remote, the main screens, the main menu.
    void FinishExecution() override;
    // The program area and the twips factors; the result is not used.
    bool GetResolutions();
    bool GetDestinatorInstalled() override;
    void LoadGPS(int32_t Mode) override;
    // Counts one boot step; the text names it and is not shown.
    void AddBootItem(const std::string& sMsg) override;
    // Loads, checks and fills in the settings (astart_settings.cpp); ends
    // the program itself when it refuses them.
    bool SettingsAreValid();

    // --- Supervisor and database client ---
    void Timer1_Timer();
    // The handlers of DB_OBJ's events.
    void DB_OBJ_DBError(const std::string& ErrMsg1, const std::string& ErrMsg2, int32_t ErrMsg3,
                        bool DontExitApp);
    void DB_OBJ_StatusChanged(int32_t status);
    void DB_OBJ_ShowProgress(int32_t lProgress, int16_t EventID, int32_t lMax, const std::string& sMsg);
    void DB_OBJ_UnhookDB();
    // The server has gone while we hold DB_OBJ (killed, crashed): a pass it
    // ran ends as in an error, and the next pass starts a new server.
    void DB_OBJ_ServerEnded();
    void RefClass();
    void UnRefClass() override;

    // --- Dimmer ---
    bool DimStatus() const noexcept override { return dimmer_.DimStatus; }
    void SetDimmer(bool SetDimNow = false) override { dimmer_.SetDimmer(SetDimNow); }
    void UnDimIt() override { dimmer_.UnDimIt(); }

    // --- The remote receivers (the remote's own code does the work) ---
    bool InitRemote() { return receivers_.InitRemote(); }
    void ClearBuff() override { receivers_.ClearBuff(); }
    // One received code to the screen in front.
    void IRCommand(const std::string& sData);
    // One code from the USB-UIRT, handed to the receive path.
    void USBUIRTreceived(const std::string& lByteNum) { receivers_.USBUIRTreceived(lByteNum); }
    void CPRemote_X10Command(const std::string& bszCommand, int32_t lSequence) {
        receivers_.CPRemote_X10Command(bszCommand, lSequence);
    }
    // The receive callback's message 0x1401, safe from any thread: the code
    // travels by value and is handled on the loop, while the subclass is
    // installed.
    void PostUSBUIRTCode(std::string code) override;
    void MSComm1_OnComm() { receivers_.MSComm1_OnComm(); }
    remote::Receivers& receivers() noexcept { return receivers_; }

    // --- The accessory (ignition) line ---
    // (Re)opens the accessory port from the settings.
    void initAccSense() override;
    void comAccSense_OnComm();

    // --- The window subclass, suspend and resume ---
    // Routes the sleep notices and message 0x1401 to WindowProc until
    // UnhookWindow; once per run.
    void HookWindow();
    void UnhookWindow() override;
    // The subclass procedure: the power broadcast (0x218), the wheel
    // (0x20A) and the USB-UIRT message (0x1401, its code in `text`).
    int32_t WindowProc(int32_t hw, int32_t uMsg, int32_t wParam, int32_t lParam, std::string_view text = {});
    // Before a suspend: quiets the players and radios.
    void APMAlert();
    // After the resume: remote, radio, volume and the screen in front back.
    void APMResume();

    std::unique_ptr<core::cWinamp> clsWinamp;
    std::unique_ptr<library::clsDB> DB_OBJ;
    core::cWinamp* winamp() override { return clsWinamp.get(); }
    library::clsDB* database() override { return DB_OBJ.get(); }
    void ResetBootCount() override { BootCount = 0; }
    int32_t BootCount = 0;
    int16_t iBootProgress = 0;
    // When the accessory line dropped; 0 while the line is present.
    runtime::Date AccOffTime;
    // The supervisor, every 400 ms once the start-up enables it.
    event::Timer Timer1;
    // The serial IR receivers' port and the accessory line's.
    controls::MSComm MSComm1;
    controls::MSComm comAccSense;
    // The window handle of the subclassed form; 0 while not installed.
    int32_t hWndHooked = 0;

    // The texts of the boot steps made so far.
    const std::vector<std::string>& bootItems() const noexcept { return bootItems_; }
    bool settingsRejected() const noexcept { return SettingsRejected; }
    // The database swap is done and waits for the next tick's RehookDB.
    bool rehookPending() const noexcept { return RehookPending; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    // Form_Load in its sections, each with its own way of failing; false:
    // the start-up stops there.
    bool checkMachine();
    void prepareFiles();
    bool checkVersion();
    bool checkRegistration();
    bool createController();
    void probeMachine();
    void showBootScreen();
    void findOpticalDrives();
    bool createDatabaseObject();
    bool secondPart();
    bool chooseSkin();
    void checkCDDriveLetter();
    void revertSettings();
    void fillInSettings();

    void showProgressOnSettings(int32_t lProgress, int16_t EventID, int32_t lMax, const std::string& sMsg);
    // A running pass ended without its last status: the status it found
    // comes back, and the settings screen's progress goes.
    void passEndedInError();
    void releaseDatabaseObject();
    void callUpdateDB(int32_t Priority);
    void restartWinamp();
    // Whether the restart waits first: three restarts within a minute, or
    // one made after such a wait, that ended again.
    bool restartMustWait() const;
    bool accessoryTimedOut() const;

    // The carrier-detect line of the port watching the accessory line moved.
    void accLineChanged(controls::MSComm& port);
    void AccLineChanged(controls::MSComm& port) override { accLineChanged(port); }
    void ReleaseAccPort(int16_t port) override;
    void WatchAccLine() override;
    void UnloadStartUp() override { Unload(); }
    // Opens the accessory port unless it is not set, is the XM receiver's,
    // or the remote receiver holds it.
    void openAccSensePort();
    // The accessory line's pause and resume; the resume undoes only what
    // the pause did.
    void PauseForAccOff();
    void ResumeForAccOn();
    int16_t xmComPort() const;

    // The resume's parts that may fail without keeping the sound off.
    void resumeDevicesAndScreen();
    void resumeAudioPlayer();
    void bringScreenForward(ui::Form* front);
    core::cVolume& MixerVol();

    // The power service's notices, from the load (or the subclass) to the
    // unload.
    void installNotices();
    void removeNotices();
    void powerNotice(power::Notice notice);
    // The operating system shuts down or asks the program to end: every
    // form unloads with mode 2, this one first. Held back while the
    // start-up runs, unless a box waits for an answer: then it runs at once
    // and the program ends after it.
    void administrativeShutdown();
    void startingEnded();
    // Marks the start-up's long calls (the load, the second half).
    class Starting {
    public:
        explicit Starting(astart& a) : a_(a) { ++a_.startingDepth_; }
        ~Starting() {
            if (--a_.startingDepth_ == 0) {
                a_.startingEnded();
            }
        }
        Starting(const Starting&) = delete;
        Starting& operator=(const Starting&) = delete;

    private:
        astart& a_;
    };

    // The shutdown's parts.
    void saveForPowerOff();
    void endNavigationProgram();
    void closeUSBUIRT();

    void DBError(const std::string& ErrMsg1, const std::string& ErrMsg2, int32_t ErrMsg3,
                 bool DontExitApp) override {
        DB_OBJ_DBError(ErrMsg1, ErrMsg2, ErrMsg3, DontExitApp);
    }
    void StatusChanged(int32_t status) override { DB_OBJ_StatusChanged(status); }
    void ShowProgress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg) override {
        DB_OBJ_ShowProgress(iProgress, EventID, lMax, sMsg);
    }
    void UnhookDB() override { DB_OBJ_UnhookDB(); }
    void ServerEnded() override { DB_OBJ_ServerEnded(); }
    library::clsDBEvents& events() noexcept { return *this; }

    FormSet& forms_;
    layout::ScreenDimmer dimmer_;
    std::unique_ptr<core::cVolume> MixerVol_;
    // Since when the accessory line is low, on the loop's steady clock.
    std::optional<event::SteadyTime> accOffSince_;
    bool accPausedAudio_ = false;
    bool accPausedVideo_ = false;
    bool hooked_ = false;
    bool SuspendAlerted = false;
    power::PowerService* noticesFrom_ = nullptr;
    int startingDepth_ = 0;
    bool shutdownPending_ = false;
    // While a shutdown is held back: tried again, so a box the start shows
    // later does not hold it too.
    event::Timer shutdownRetry_;
    bool endingSession_ = false;
    // Past the single-instance check: the program folder is this run's, and
    // the unload may write to it.
    bool soleInstance_ = false;
    event::DeferredCall later_;
    // The audio player's last three restarts, on the loop's steady clock, and
    // the pause before the next one while the player keeps ending at once.
    std::vector<event::SteadyTime> playerRestarts_;
    std::chrono::milliseconds playerRestartPause_{0};
    event::SteadyTime playerRestartNotBefore_{};
    bool playerRestartWaited_ = false;
    // The database status a running pass found, given back should it end in
    // an error; and whether the call that asks for a pass is being served.
    std::optional<int16_t> statusBeforePass_;
    bool updateDBCallRunning_ = false;
    // The lock in the runtime folder that makes this the one instance; held
    // for the run (the form lives until the program ends).
    io::UniqueFd instanceLock_;
    // Objects let go by UnRefClass, until the loop's next turn ends them.
    std::vector<std::unique_ptr<library::clsDB>> released_;
    bool RehookPending = false;
    bool AutoUpdateStarted = false;
    bool SettingsRejected = false;
    std::vector<std::string> bootItems_;
    // After the ports and the posting member it uses.
    remote::Receivers receivers_;
};

// The start-up form a form set made with itself.
astart& startForm(FormSet& forms);

}  // namespace shell
