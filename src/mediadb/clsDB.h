#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mediadb/insertgroup.h"
#include "mediadb/mdlDB.h"
#include "platform/ado/Connection.h"
#include "platform/event/Timer.h"
#include "platform/runtime/Variant.h"

namespace event {
class EventLoop;
}

namespace tagreader {
struct ReadTagOptions;
}

namespace mediadb {

// The events of clsDB as its client receives them (the source interface).
class clsDBEvents {
public:
    virtual ~clsDBEvents() = default;
    virtual void DBError(const std::string& ErrMsg1, const std::string& ErrMsg2, int32_t ErrMsg3,
                         bool DontExitApp) = 0;
    virtual void StatusChanged(int32_t DBStatus) = 0;
    virtual void ShowProgress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg) = 0;
    virtual void UnhookDB() = 0;
    // Whether the client is still there to answer.
    virtual bool connected() const { return true; }
};

// Vaskorune's one class: it arms database passes, runs each at the first
// tick of its timer on the loop's thread and reports through its events.
class clsDB {
public:
    // Class_Initialize.
    clsDB(event::EventLoop& loop, clsDBEvents& events);
    ~clsDB();
    clsDB(const clsDB&) = delete;
    clsDB& operator=(const clsDB&) = delete;

    // Arms a pass and returns at once. Refused (reported through DBError)
    // while a pass runs.
    void UpdateDB(const runtime::Variant& dbFile, const std::string& MediaDir, int32_t lStatus,
                  int32_t Priority, const runtime::Variant& Aud_ext, const runtime::Variant& Vid_ext);
    void RehookDB();
    bool ShowAllStatusEvents() const noexcept { return bStatusEvents_; }
    void ShowAllStatusEvents(bool bStatusEvents) noexcept { bStatusEvents_ = bStatusEvents; }
    // Raises DBError with the negation of DontExitTheApp (omitted: false).
    runtime::Variant ErrH(const std::string& ErrorTxt, const std::string& ErrDesc, int32_t ErrNumb,
                          std::optional<bool> DontExitTheApp = std::nullopt);

    bool passRunning() const noexcept { return running_; }
    // How long the rebuild handshake waits for RehookDB (loop clock).
    void setHandshakeTimeout(std::chrono::milliseconds t) noexcept { handshakeTimeout_ = t; }

private:
    class PassStopped;

    // The database pass, at the first tick of tmrGo, in its steps.
    void oTmr_Timer() noexcept;
    void runPass();
    int32_t startPass();  // returns the status found
    int32_t countRows();
    void keepDatabase(const std::string& folder, bool listed, int32_t oldStatus);
    void prepareFill(bool rebuild, int32_t n, const std::string& connectionString);
    void handshake(const std::string& connectionString);
    void fillRows(int32_t lMax);
    void insertRow(const FileEntry& file, const tagreader::ReadTagOptions& tagOptions);
    // `filled`: the pass wrote rows, so the planner's statistics are gathered anew.
    void completePass(bool filled);
    void reportPassError(const std::string& description, int32_t number);

    void servePendingCalls();
    void raise(const std::function<void()>& event) noexcept;
    void progress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg, bool detailed);

    event::EventLoop& loop_;
    clsDBEvents& events_;
    event::Timer tmrGo_;
    std::chrono::milliseconds handshakeTimeout_{std::chrono::minutes(10)};
    std::chrono::steady_clock::time_point lastServe_{};
    bool running_ = false;

    // Module state of the pass.
    ado::Connection dbConn_;
    ado::Recordset dbRS_;
    std::vector<FileEntry> FileList_;
    int32_t lDBStatus_ = 0;
    runtime::Variant vAudExt_;
    runtime::Variant vVidExt_;
    std::string sMediaDir_;
    int32_t lPriority_ = 0;
    std::string sDBFile_;
    bool bRehooked_ = false;
    bool bStatusEvents_ = false;

    // The running pass: its section marker (for the error report), the
    // values of its last insert and its open group of rows.
    std::string marker_;
    ado::Parameters lastInsert_;
    InsertGroup group_;
};

}  // namespace mediadb
