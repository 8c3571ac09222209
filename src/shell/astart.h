#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/clsDBClient.h"
#include "platform/event/Timer.h"
#include "platform/runtime/Date.h"
#include "platform/ui/Form.h"
#include "shell/dimmer.h"

namespace core {
class cWinamp;
}

namespace shell {

class FormSet;

// The start-up form: never shown, loaded first; its load runs the whole
// start-up (astart.cpp, astart_boot.cpp) and it stays loaded for the run,
// owning the supervisor timer, the Winamp controller, the database-update
// object and the dimmer (astart_supervisor.cpp).
class astart final : public ui::Form, private library::clsDBEvents {
public:
    explicit astart(FormSet& forms);
    ~astart() override;

    // --- Start-up ---
    // The second half: key maps, remote, the main screens, the main menu.
    void FinishExecution();
    // The program area and the twips factors; the result is not used.
    bool GetResolutions();
    bool GetDestinatorInstalled();
    void LoadGPS(int32_t Mode);
    // Counts one boot step; the text names it and is not shown.
    void AddBootItem(const std::string& sMsg);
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
    void RefClass();
    void UnRefClass();

    // --- Dimmer ---
    bool DimStatus() const noexcept { return dimmer_.DimStatus; }
    void SetDimmer(bool SetDimNow = false) { dimmer_.SetDimmer(SetDimNow); }
    void UnDimIt() { dimmer_.UnDimIt(); }

    // --- The remote receiver, the accessory-line watch and the window
    // subclass: their places in the start-up and the quit. None of them is
    // wired to a device yet: no remote starts and the line is never seen low.
    bool InitRemote();
    void ClearBuff();
    void initAccSense();
    void HookWindow();
    void UnhookWindow();

    std::unique_ptr<core::cWinamp> clsWinamp;
    std::unique_ptr<library::clsDB> DB_OBJ;
    int32_t BootCount = 0;
    int16_t iBootProgress = 0;
    bool HasStartedIR = false;
    // When the accessory line dropped; 0 while the line is present.
    runtime::Date AccOffTime;
    // The supervisor, every 400 ms once the start-up enables it.
    event::Timer Timer1;

    // The executable name of another instance (any process whose file name
    // holds it, ".exe" aside).
    std::string InstanceExecutable = "drivolantix.exe";
    // The texts of the boot steps made so far.
    const std::vector<std::string>& bootItems() const noexcept { return bootItems_; }
    bool settingsRejected() const noexcept { return SettingsRejected; }
    // The database swap is done and waits for the next tick's RehookDB.
    bool rehookPending() const noexcept { return RehookPending; }

protected:
    void Form_Load() override;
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
    void callUpdateDB(int32_t Priority);
    void restartWinamp();

    void DBError(const std::string& ErrMsg1, const std::string& ErrMsg2, int32_t ErrMsg3,
                 bool DontExitApp) override {
        DB_OBJ_DBError(ErrMsg1, ErrMsg2, ErrMsg3, DontExitApp);
    }
    void StatusChanged(int32_t status) override { DB_OBJ_StatusChanged(status); }
    void ShowProgress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg) override {
        DB_OBJ_ShowProgress(iProgress, EventID, lMax, sMsg);
    }
    void UnhookDB() override { DB_OBJ_UnhookDB(); }
    library::clsDBEvents& events() noexcept { return *this; }

    FormSet& forms_;
    ScreenDimmer dimmer_;
    bool RehookPending = false;
    bool AutoUpdateStarted = false;
    bool SettingsRejected = false;
    std::string RemoteType;
    std::vector<std::string> bootItems_;
};

}  // namespace shell
