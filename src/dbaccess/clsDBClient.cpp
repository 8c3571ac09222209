/*
 * Client side of the media database server, reached through a remote object. Each method packs its
 * arguments into variants and invokes a member by its dispatch id, turning the reply back into a
 * plain type where one is wanted. In the other direction, events arrive as an id with arguments,
 * and deliver unpacks them into calls on the caller's clsDBEvents. The end of the connection
 * reaches the same sink as ServerEnded.
 */
#include "dbaccess/clsDBClient.h"

#include "mediadb/typelib.h"
#include "platform/com/RemoteObject.h"
#include "platform/runtime/Error.h"

namespace library {

namespace typelib = mediadb::typelib;

namespace {

runtime::Variant deliver(clsDBEvents& sink, int32_t dispid, const std::vector<runtime::Variant>& a) {
    // Each case checks its count before reading the arguments, so an event with too few throws
    // instead of indexing past the end of the vector.
    auto need = [&](size_t n) {
        if (a.size() != n) {
            throw runtime::Error(-2147352562, "Invalid number of parameters.", "clsDB events");
        }
    };
    switch (dispid) {
        case typelib::kEventDBError:
            need(4);
            sink.DBError(a[0].toString(), a[1].toString(), a[2].toLong(), a[3].toBoolean());
            break;
        case typelib::kEventStatusChanged:
            need(1);
            sink.StatusChanged(a[0].toLong());
            break;
        case typelib::kEventShowProgress:
            need(4);
            sink.ShowProgress(a[0].toLong(), a[1].toInteger(), a[2].toLong(), a[3].toString());
            break;
        case typelib::kEventUnhookDB:
            need(0);
            sink.UnhookDB();
            break;
        case typelib::kEventRehookDB:
            need(0);
            sink.RehookDB();
            break;
        default:
            throw runtime::Error(-2147352573, "Member not found.", "clsDB events");
    }
    return {};
}

}  // namespace

clsDB::clsDB(event::EventLoop& loop, clsDBEvents& events, registry::Registry& reg,
             const std::filesystem::path& programFolder) {
    com::RemoteObject::Options options;
    options.workingFolder = programFolder;
    // Both this event callback and the disconnect callback below hold the sink by reference, so
    // the sink must stay alive for as long as either can still be called.
    object_ = com::RemoteObject::create(
        loop, reg, typelib::kClassId,
        [&events](int32_t dispid, const std::vector<runtime::Variant>& args) {
            return deliver(events, dispid, args);
        },
        options);
    object_->setOnDisconnected([&events] { events.ServerEnded(); });
}

clsDB::~clsDB() = default;

void clsDB::UpdateDB(const std::string& dbFile, const std::string& MediaDir, int32_t lStatus,
                     int32_t Priority, const std::vector<std::string>& Aud_ext,
                     const std::vector<std::string>& Vid_ext) {
    object_->invoke(typelib::kUpdateDB, {dbFile, MediaDir, lStatus, Priority, Aud_ext, Vid_ext});
}

void clsDB::RehookDB() {
    object_->invoke(typelib::kRehookDB, {});
}

bool clsDB::ShowAllStatusEvents() {
    // Getter and setter use the same dispatch id: an empty argument list reads the value, a single
    // argument sets it.
    return object_->invoke(typelib::kShowAllStatusEvents, {}).toBoolean();
}

void clsDB::ShowAllStatusEvents(bool bStatusEvents) {
    object_->invoke(typelib::kShowAllStatusEvents, {bStatusEvents});
}

runtime::Variant clsDB::ErrH(const std::string& ErrorTxt, const std::string& ErrDesc, int32_t ErrNumb,
                             std::optional<bool> DontExitTheApp) {
    std::vector<runtime::Variant> args{ErrorTxt, ErrDesc, ErrNumb};
    // This tests whether a value was given, not whether it is true: false still travels as a
    // fourth argument, while an absent one leaves the call with three.
    if (DontExitTheApp) {
        args.emplace_back(*DontExitTheApp);
    }
    return object_->invoke(typelib::kErrH, std::move(args));
}

bool clsDB::connected() const noexcept {
    return object_->connected();
}

int32_t clsDB::serverProcessId() const noexcept {
    return object_->serverProcessId();
}

}  // namespace library
