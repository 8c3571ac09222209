// The supervisor timer and the client side of the database-update object:
// database passes and the file swap, the audio player's restart, the
// accessory-line timeout.
#include <algorithm>
#include <chrono>
#include <string>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "core/winamp.h"
#include "dbaccess/modDB.h"
#include "platform/event/EventLoop.h"
#include "platform/process/Process.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/DBProgressControls.h"
#include "shell/screens/SettingsScreen.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

using namespace std::chrono_literals;

// Three restarts within a minute that each ended again: the player ends at
// once, and later restarts wait, longer each time.
constexpr size_t kQuickRestarts = 3;
constexpr auto kQuickRestartSpan = std::chrono::milliseconds(60s);
constexpr auto kFirstRestartPause = std::chrono::milliseconds(5s);
constexpr auto kLongestRestartPause = std::chrono::milliseconds(60s);

void logTickError(const runtime::Error& e) {
    core::LogError("An error occured in astart.Timer1_Timer", e);
}

// The settings screen's database controls, while it is in front.
DBProgressControls* settingsProgress() {
    auto* form = formNamed<SettingsScreen>(core::form::kSettings);
    return form != nullptr ? form->databaseProgress() : nullptr;
}

// A step of the progress display that fails is logged and the next one runs.
template <typename Body>
void progressStep(Body&& body) {
    if (auto e = core::attempt(std::forward<Body>(body))) {
        core::WriteDebugLog(std::to_string(e->number()) + " : " + e->description());
    }
}

// The pass's progress leaves the settings screen and its buttons come back;
// `caption` (empty: none) is the status word shown then.
void endProgress(DBProgressControls& c, const std::string& caption) {
    progressStep([&] { c.clearActions(); });
    if (!caption.empty()) {
        progressStep([&] { c.setStatusCaption(caption); });
    }
    progressStep([&] { c.setActionsVisible(false); });
    progressStep([&] { c.setBarValue(0); });
    progressStep([&] { c.setBarVisible(false); });
    progressStep([&] { c.setActionsLabelVisible(false); });
    progressStep([&] { c.enableButtons(); });
}

}  // namespace

void astart::Timer1_Timer() {
    core::Settings& s = core::settings();
    Timer1.setEnabled(false);

    if (ui::forms().loadedForms().size() == 1 && loaded()) {
        Show();
    }

    // A helper that was killed or crashed is collected here, not kept a
    // zombie for the rest of the run.
    process::reapEnded();

    // The automatic pass runs once per run; a requested pass waits until
    // no pass runs (status 3).
    if (s.CurrentForm != core::form::kSettings && s.Setup &&
        (s.DBStatus == core::dbstatus::kInitialized || s.DBStatus == core::dbstatus::kCheckPoint) &&
        core::FolderExists(s.MediaDir) && !s.manualdb && !AutoUpdateStarted) {
        AutoUpdateStarted = true;
        callUpdateDB(3);
    } else if (s.UpdateDBRequested && s.DBStatus != core::dbstatus::kDisabled &&
               s.DBStatus != core::dbstatus::kRebuilding) {
        s.UpdateDBRequested = false;
        callUpdateDB(1);
    }

    if (RehookPending) {
        RehookPending = false;
        if (DB_OBJ) {
            if (auto e = core::attempt([&] { DB_OBJ->RehookDB(); })) {
                logTickError(*e);
            }
        }
    }

    if (s.AppReady && clsWinamp) {
        restartWinamp();
    }

    if (accessoryTimedOut()) {
        core::WriteDebugLog("acc timeout shutdown initiated");
        core::CompleteShutDown();
        return;
    }

    if (loaded()) {
        Timer1.setEnabled(true);
    }
}

void astart::callUpdateDB(int32_t Priority) {
    if (!DB_OBJ) {
        // The server before has gone: this pass gets a new one, which the
        // settings screen in front asks for every step, as it asked the last.
        if (auto e = core::attempt([&] {
                DB_OBJ = std::make_unique<library::clsDB>(forms_.loop(), events(), registry::systemRegistry(),
                                                          core::AppPath());
                if (core::settings().CurrentForm == core::form::kSettings) {
                    DB_OBJ->ShowAllStatusEvents(true);
                }
            })) {
            logTickError(*e);
            return;
        }
    }
    const core::Settings& s = core::settings();
    // An error raised while the call is served refuses this pass or fails
    // to set it up; it does not end a running one.
    updateDBCallRunning_ = true;
    if (auto e = core::attempt([&] {
            DB_OBJ->UpdateDB(core::appFile("tags.mdb"), s.MediaDir, s.DBStatus, Priority, s.AudioExt,
                             s.VideoExt);
        })) {
        logTickError(*e);
    }
    updateDBCallRunning_ = false;
}

bool astart::restartMustWait() const {
    if (playerRestartPause_ > 0ms) {
        return true;
    }
    return playerRestarts_.size() == kQuickRestarts &&
           playerRestarts_.back() - playerRestarts_.front() < kQuickRestartSpan;
}

void astart::restartWinamp() {
    bool running = true;
    if (auto e = core::attempt([&] { running = clsWinamp->WinAMP_FindWindow(); })) {
        logTickError(*e);
        return;
    }
    const event::SteadyTime now = forms_.loop().clock().now();
    if (running) {
        // A player that has lasted a minute since its restart is well again.
        if (!playerRestarts_.empty() && now - playerRestarts_.back() >= kQuickRestartSpan) {
            playerRestarts_.clear();
            playerRestartPause_ = 0ms;
        }
        return;
    }
    // A player that ends at once would otherwise be started on every tick.
    if (now < playerRestartNotBefore_) {
        return;
    }
    if (!playerRestartWaited_ && restartMustWait()) {
        playerRestartPause_ = playerRestartPause_ > 0ms
                                  ? std::min(playerRestartPause_ * 2, kLongestRestartPause)
                                  : kFirstRestartPause;
        playerRestartNotBefore_ = now + playerRestartPause_;
        playerRestartWaited_ = true;
        core::WriteDebugLog("Winamp keeps ending: the next restart waits " +
                            std::to_string(playerRestartPause_.count() / 1000) + " s");
        return;
    }
    playerRestartWaited_ = false;
    playerRestarts_.push_back(now);
    if (playerRestarts_.size() > kQuickRestarts) {
        playerRestarts_.erase(playerRestarts_.begin());
    }
    core::WriteDebugLog("Winamp was restarted");
    core::attempt([&] { clsWinamp->WinAMP_Start(); });
    // The screen in front leaves; one without doquit is passed over.
    core::attempt([] {
        ui::Desktop* d = ui::desktop();
        ui::Form* active = d != nullptr ? d->activeForm() : nullptr;
        if (active == nullptr) {
            return;
        }
        const std::string name = active->name();
        for (ui::Form* form : ui::forms().loadedForms()) {
            if (runtime::equalsIgnoreCase(form->name(), name)) {
                CallDoquit(*form);
            }
        }
    });
}

void astart::DB_OBJ_DBError(const std::string& ErrMsg1, const std::string& ErrMsg2, int32_t ErrMsg3,
                            bool DontExitApp) {
    if (!updateDBCallRunning_) {
        passEndedInError();
    }
    if (DontExitApp) {
        core::WriteDebugLog(ErrMsg1 + ", " + ErrMsg2 + ", " + std::to_string(ErrMsg3));
    } else {
        core::ReportFatalError(ErrMsg1, ErrMsg2, ErrMsg3);
    }
}

void astart::passEndedInError() {
    core::Settings& s = core::settings();
    // Such a pass ends without a last status: "running" would stay,
    // refusing the quit and every later pass for the rest of the run.
    if (s.DBStatus != core::dbstatus::kRebuilding || !statusBeforePass_) {
        return;
    }
    s.DBStatus = *statusBeforePass_;
    statusBeforePass_.reset();
    // Only the pass's end gives the settings screen its buttons back.
    if (DBProgressControls* c = s.CurrentForm == core::form::kSettings ? settingsProgress() : nullptr) {
        endProgress(*c, {});
    }
}

void astart::DB_OBJ_ServerEnded() {
    // A server let go before ends too; only the one in use matters.
    if (!DB_OBJ || DB_OBJ->connected()) {
        return;
    }
    if (core::settings().DBStatus == core::dbstatus::kRebuilding) {
        core::WriteDebugLog("the database server ended during a pass");
        passEndedInError();
    }
    // Its swap is answered by no one now.
    RehookPending = false;
    releaseDatabaseObject();
}

void astart::DB_OBJ_StatusChanged(int32_t status) {
    core::Settings& s = core::settings();
    if (status != core::dbstatus::kRebuilding) {
        statusBeforePass_.reset();
    } else if (s.DBStatus != core::dbstatus::kRebuilding) {
        statusBeforePass_ = s.DBStatus;
    }
    s.DBStatus = static_cast<int16_t>(status);
}

void astart::DB_OBJ_UnhookDB() {
    core::Settings& s = core::settings();
    const bool passRunning = s.DBStatus == core::dbstatus::kRebuilding;
    // A swap that failed is logged and not answered: the server's own wait
    // then ends the pass without touching the file.
    if (!library::ReplaceDatabaseForRebuild()) {
        return;
    }
    // The pass still runs until the server says 4, whatever the fresh copy
    // set the status to.
    if (passRunning) {
        s.DBStatus = core::dbstatus::kRebuilding;
    }
    RehookPending = true;
}

void astart::DB_OBJ_ShowProgress(int32_t lProgress, int16_t EventID, int32_t lMax, const std::string& sMsg) {
    if (core::settings().CurrentForm == core::form::kSettings) {
        showProgressOnSettings(lProgress, EventID, lMax, sMsg);
    } else if (EventID == 10) {
        core::WriteDebugLog(sMsg);
    }
}

void astart::showProgressOnSettings(int32_t lProgress, int16_t EventID, int32_t lMax,
                                    const std::string& sMsg) {
    if (EventID == 10) {
        core::WriteDebugLog(sMsg);
        return;
    }
    DBProgressControls* c = settingsProgress();
    if (c == nullptr) {
        return;
    }
    auto step = [](auto&& body) { progressStep(body); };
    auto selectLast = [c] { c->selectAction(c->actionCount() - 1); };
    switch (EventID) {
        case 1:
            step([&] { c->setBarVisible(true); });
            step([&] { c->setBarValue(0); });
            step([&] { c->setActionsVisible(true); });
            step([&] { c->clearActions(); });
            step([&] { c->addAction("Getting File Count"); });
            step([&] { c->addAction("Please Wait..."); });
            step([&] { c->setActionsLabelVisible(true); });
            step([&] { c->repaint(); });
            break;
        case 2:
            step([&] { c->addAction(sMsg); });
            break;
        case 3:
            step([&] { c->setBarMax(lMax); });
            break;
        case 4:
            step([&] {
                if (c->barMax() != lMax) {
                    c->setBarMax(lMax);
                }
            });
            step([&] { c->setBarValue(lProgress); });
            step([&] { c->addAction(sMsg); });
            step(selectLast);
            step([&] { c->repaint(); });
            break;
        case 5:
            step([&] { c->addAction(" reconciling db"); });
            step(selectLast);
            step([&] { c->repaint(); });
            break;
        case 6:
            step([&] {
                if (c->barMax() >= lProgress) {
                    c->setBarValue(lProgress);
                    c->repaint();
                }
            });
            break;
        case 7:
            endProgress(*c, "Ready");
            break;
        default:
            break;
    }
}

void astart::RefClass() {
    UnRefClass();  // objects held before go the same way
    core::attempt([&] {
        DB_OBJ = std::make_unique<library::clsDB>(forms_.loop(), events(), registry::systemRegistry(),
                                                  core::AppPath());
    });
    core::attempt([&] {
        RemoteType = runtime::toUpperAscii(
            core::ReadINI(core::settingsFile(), "remote", "type", core::iniText).toString());
        if (core::settings().RemoteStatus && RemoteType != remote::kIrman &&
            RemoteType != remote::kCreative) {
            receivers_.createX10();
        }
    });
}

void astart::UnRefClass() {
    core::attempt([&] { receivers_.releaseX10(); });
    releaseDatabaseObject();
}

void astart::releaseDatabaseObject() {
    if (!DB_OBJ) {
        return;
    }
    // Released on the loop's next turn: a tap on quit, or the server's end,
    // gets here also from inside one of the object's own calls, which is
    // still running on it.
    released_.push_back(std::move(DB_OBJ));
    later_.post([this] { released_.clear(); });
}

}  // namespace shell
