#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mediadb/mdlDB.h"
#include "platform/ado/Connection.h"
#include "platform/event/Timer.h"
#include "platform/runtime/Variant.h"

namespace event {
class EventLoop;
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

    void oTmr_Timer() noexcept;  // the database pass
    void runPass();
    void handshake(const std::string& connectionString);
    void servePendingCalls();
    void beginGroup();
    void commitGroupWhenDue();
    void commitGroup();
    void keepWrittenRows() noexcept;
    int16_t genreIdOf(const std::string& genre, std::string& marker);
    void raise(const std::function<void()>& event) noexcept;
    void progress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg, bool detailed);

    event::EventLoop& loop_;
    clsDBEvents& events_;
    event::Timer tmrGo_;
    std::chrono::milliseconds handshakeTimeout_{std::chrono::minutes(10)};
    std::chrono::steady_clock::time_point lastServe_{};
    bool running_ = false;
    // The inserts of a pass go in groups, one transaction each.
    bool groupOpen_ = false;
    int32_t groupFiles_ = 0;
    std::chrono::steady_clock::time_point groupStart_{};
    std::unordered_map<std::string, int16_t> groupGenres_;  // genre name: GenreID, this group
    ado::Parameters lastInsert_;                            // the values of the last insert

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
};

}  // namespace mediadb
