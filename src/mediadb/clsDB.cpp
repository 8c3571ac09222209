#include "mediadb/clsDB.h"

#include "mediadb/log.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"

namespace mediadb {

clsDB::clsDB(event::EventLoop& loop, clsDBEvents& events)
    : loop_(loop), events_(events), tmrGo_(loop, [this] { oTmr_Timer(); }), group_(dbConn_, loop.clock()) {}

clsDB::~clsDB() = default;

void clsDB::raise(const std::function<void()>& event) noexcept {
    // An event the client cannot take (it went away) is dropped, as a sink
    // that no longer answers is.
    if (!events_.connected()) {
        return;
    }
    try {
        event();
    } catch (...) {
        logCaught("an event was dropped");
    }
}

runtime::Variant clsDB::ErrH(const std::string& ErrorTxt, const std::string& ErrDesc, int32_t ErrNumb,
                             std::optional<bool> DontExitTheApp) {
    const bool dontExit = !DontExitTheApp.value_or(false);
    raise([&] { events_.DBError(ErrorTxt, ErrDesc, ErrNumb, dontExit); });
    return {};
}

void clsDB::UpdateDB(const runtime::Variant& dbFile, const std::string& MediaDir, int32_t lStatus,
                     int32_t Priority, const runtime::Variant& Aud_ext, const runtime::Variant& Vid_ext) {
    if (running_) {
        // A second pass would take the running pass's connection and nest
        // inside it: refused, the running pass goes on untouched.
        ErrH("An error occured in modDB.UpdateDB  ", "A database pass is already running",
             runtime::err::kInvalidProcedureCall);
        return;
    }
    try {
        dbConn_ = ado::Connection();
        dbRS_ = ado::Recordset();
        lDBStatus_ = lStatus;
        sMediaDir_ = MediaDir;
        vAudExt_ = Aud_ext;
        vVidExt_ = Vid_ext;
        sDBFile_ = dbFile.toString();
        lPriority_ = Priority;
        tmrGo_.setInterval(100);
        tmrGo_.setEnabled(true);
    } catch (const runtime::Error& e) {
        ErrH("An error occured in modDB.UpdateDB  ", e.description(), e.number());
    }
}

void clsDB::RehookDB() {
    bRehooked_ = true;
}

}  // namespace mediadb
