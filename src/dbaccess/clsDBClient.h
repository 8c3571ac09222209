#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Variant.h"

namespace com {
class RemoteObject;
}
namespace event {
class EventLoop;
}
namespace registry {
class Registry;
}

namespace library {

// The front end's sink for the events of Vaskorune's clsDB.
class clsDBEvents {
public:
    virtual ~clsDBEvents() = default;
    virtual void DBError(const std::string& ErrMsg1, const std::string& ErrMsg2, int32_t ErrMsg3,
                         bool DontExitApp) = 0;
    virtual void StatusChanged(int32_t DBStatus) = 0;
    virtual void ShowProgress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg) = 0;
    virtual void UnhookDB() = 0;
    virtual void RehookDB() {}
    // Not one of its events: the server has gone (ended, killed) while we
    // still hold the object. Delivered once, on the loop's thread.
    virtual void ServerEnded() {}
};

// The front end's reference to Vaskorune's clsDB (the start-up form's
// DB_OBJ): created from the class id, which starts vaskorune from the
// program folder; events arrive on the sink, on the loop's thread, also
// while a call of ours waits. Releasing it ends the server.
class clsDB {
public:
    // Throws runtime::Error 429 when the class is not registered or the
    // server does not start.
    clsDB(event::EventLoop& loop, clsDBEvents& events, registry::Registry& reg,
          const std::filesystem::path& programFolder);
    ~clsDB();
    clsDB(const clsDB&) = delete;
    clsDB& operator=(const clsDB&) = delete;

    // Each call throws runtime::Error when the server fails it or is gone.
    void UpdateDB(const std::string& dbFile, const std::string& MediaDir, int32_t lStatus, int32_t Priority,
                  const std::vector<std::string>& Aud_ext, const std::vector<std::string>& Vid_ext);
    void RehookDB();
    bool ShowAllStatusEvents();
    void ShowAllStatusEvents(bool bStatusEvents);
    runtime::Variant ErrH(const std::string& ErrorTxt, const std::string& ErrDesc, int32_t ErrNumb,
                          std::optional<bool> DontExitTheApp = std::nullopt);

    bool connected() const noexcept;
    int32_t serverProcessId() const noexcept;

private:
    std::unique_ptr<com::RemoteObject> object_;
};

}  // namespace library
