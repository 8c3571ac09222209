/*
 * Wraps a libmpv player so that the rest of the program deals in C++ values and exceptions. Calls
 * that act on the player pass their result to check(), which throws, while the getters turn a
 * failure into nullopt. Data from libmpv is copied into Node and Event before its memory is
 * released or reused. The wakeup callback runs on a libmpv thread and only signals; the owner then
 * fetches the events with waitEvent() on its own loop.
 */
#include "platform/mpv/Handle.h"

#include <mpv/client.h>

#include <utility>

#include "platform/mpv/Error.h"

namespace mpv {

namespace {

// libmpv reports failure with negative codes; zero and above pass as success.
void check(int rc, const std::string& what) {
    if (rc < 0) {
        throw Error(rc, what);
    }
}

// Makes a deep copy, calling itself for lists and maps, so the result stays valid once libmpv's
// node is freed. A format not handled here gives a Node of kind None.
Node toNode(const mpv_node& n) {
    Node out;
    switch (n.format) {
        case MPV_FORMAT_STRING:
            out.kind = Node::Kind::String;
            out.string = n.u.string != nullptr ? n.u.string : "";
            break;
        case MPV_FORMAT_FLAG:
            out.kind = Node::Kind::Flag;
            out.flag = n.u.flag != 0;
            break;
        case MPV_FORMAT_INT64:
            out.kind = Node::Kind::Int64;
            out.int64 = n.u.int64;
            break;
        case MPV_FORMAT_DOUBLE:
            out.kind = Node::Kind::Double;
            out.number = n.u.double_;
            break;
        case MPV_FORMAT_NODE_ARRAY:
            out.kind = Node::Kind::List;
            // A null list yields an empty List, not None.
            for (int i = 0; n.u.list != nullptr && i < n.u.list->num; ++i) {
                out.list.push_back(toNode(n.u.list->values[i]));
            }
            break;
        case MPV_FORMAT_NODE_MAP:
            out.kind = Node::Kind::Map;
            for (int i = 0; n.u.list != nullptr && i < n.u.list->num; ++i) {
                // Keys and values are parallel arrays: entry i pairs keys[i] with values[i].
                out.map.push_back({n.u.list->keys[i], toNode(n.u.list->values[i])});
            }
            break;
        default:
            break;
    }
    return out;
}

Node propertyValue(const mpv_event_property& p) {
    Node out;
    // An unavailable property comes without data and stays None.
    if (p.data == nullptr) {
        return out;
    }
    switch (p.format) {
        case MPV_FORMAT_STRING:
            out.kind = Node::Kind::String;
            // For a string, data points to a char pointer and not to the characters, hence the
            // extra dereference.
            out.string = *static_cast<char**>(p.data);
            break;
        case MPV_FORMAT_FLAG:
            out.kind = Node::Kind::Flag;
            // libmpv passes flags as int, so reading a bool here would look at the wrong size.
            out.flag = *static_cast<int*>(p.data) != 0;
            break;
        case MPV_FORMAT_INT64:
            out.kind = Node::Kind::Int64;
            out.int64 = *static_cast<int64_t*>(p.data);
            break;
        case MPV_FORMAT_DOUBLE:
            out.kind = Node::Kind::Double;
            out.number = *static_cast<double*>(p.data);
            break;
        case MPV_FORMAT_NODE:
            out = toNode(*static_cast<mpv_node*>(p.data));
            break;
        default:
            break;
    }
    return out;
}

EndReason endReason(int reason) {
    switch (reason) {
        case MPV_END_FILE_REASON_EOF:
            return EndReason::Eof;
        case MPV_END_FILE_REASON_STOP:
            return EndReason::Stop;
        case MPV_END_FILE_REASON_QUIT:
            return EndReason::Quit;
        case MPV_END_FILE_REASON_ERROR:
            return EndReason::Error;
        case MPV_END_FILE_REASON_REDIRECT:
            return EndReason::Redirect;
        default:
            return EndReason::Unknown;
    }
}

// A NULL-terminated argument list that lives as long as `args`.
std::vector<const char*> argv(const std::vector<std::string>& args) {
    std::vector<const char*> out;
    // One place more than the arguments, for the closing null.
    out.reserve(args.size() + 1);
    for (const auto& a : args) {
        out.push_back(a.c_str());
    }
    out.push_back(nullptr);
    return out;
}

std::string commandName(const std::vector<std::string>& args) {
    return "mpv command " + (args.empty() ? std::string("(none)") : args.front());
}

// Runs on a libmpv thread. The data is the boxed function that setWakeupCallback() registered.
void callWakeup(void* data) {
    auto* wakeup = static_cast<std::function<void()>*>(data);
    if (*wakeup) {
        (*wakeup)();
    }
}

}  // namespace

// The player exists but is not yet initialized; options go in before initialize(). mpv_create()
// gives no error code, only null, so an out-of-memory code stands in for it.
Handle::Handle() : handle_(mpv_create()) {
    if (handle_ == nullptr) {
        throw Error(MPV_ERROR_NOMEM, "mpv_create() failed");
    }
}

// Ends the player while wakeup_ still exists, as members are destroyed after this body; a late
// wakeup thus never meets a freed function.
Handle::~Handle() {
    destroy();
}

// The box moves but the function in it keeps its address, so the pointer registered with libmpv
// remains valid. The source is left with a null handle, which destroy() skips.
Handle::Handle(Handle&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), wakeup_(std::move(other.wakeup_)) {}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        // The old player must end before its wakeup function is replaced below, since libmpv may
        // call it until then.
        destroy();
        handle_ = std::exchange(other.handle_, nullptr);
        wakeup_ = std::move(other.wakeup_);
    }
    return *this;
}

// Clearing the handle makes a second call do nothing.
void Handle::destroy() noexcept {
    if (handle_ != nullptr) {
        mpv_terminate_destroy(handle_);
        handle_ = nullptr;
    }
}

void Handle::setOption(const std::string& name, const std::string& value) {
    check(mpv_set_option_string(handle_, name.c_str(), value.c_str()), "mpv option " + name);
}

void Handle::initialize() {
    check(mpv_initialize(handle_), "mpv_initialize()");
}

void Handle::command(const std::vector<std::string>& args) {
    // The pointers refer to the strings in args, which outlive the call.
    auto list = argv(args);
    check(mpv_command(handle_, list.data()), commandName(args));
}

// For commands that return data; command() drops it.
Node Handle::commandWithResult(const std::vector<std::string>& args) {
    auto list = argv(args);
    mpv_node result{};
    // On failure this throws before the free below, which is right: libmpv fills the result only
    // on success.
    check(mpv_command_ret(handle_, list.data(), &result), commandName(args));
    Node out = toNode(result);
    // The contents belong to libmpv's allocator and are freed only after toNode() has copied them.
    mpv_free_node_contents(&result);
    return out;
}

void Handle::setProperty(const std::string& name, const std::string& value) {
    check(mpv_set_property_string(handle_, name.c_str(), value.c_str()), "mpv property " + name);
}

void Handle::setProperty(const std::string& name, bool value) {
    // MPV_FORMAT_FLAG expects a pointer to int, not to bool.
    int flag = value ? 1 : 0;
    check(mpv_set_property(handle_, name.c_str(), MPV_FORMAT_FLAG, &flag), "mpv property " + name);
}

void Handle::setProperty(const std::string& name, double value) {
    check(mpv_set_property(handle_, name.c_str(), MPV_FORMAT_DOUBLE, &value), "mpv property " + name);
}

void Handle::setProperty(const std::string& name, int64_t value) {
    check(mpv_set_property(handle_, name.c_str(), MPV_FORMAT_INT64, &value), "mpv property " + name);
}

// Any failure gives nullopt, an unknown name as well as a value that is unavailable.
std::optional<std::string> Handle::getString(const std::string& name) const {
    char* value = mpv_get_property_string(handle_, name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    std::string out = value;
    // The string was allocated by libmpv, so it goes back through mpv_free() once copied.
    mpv_free(value);
    return out;
}

std::optional<double> Handle::getDouble(const std::string& name) const {
    double value = 0;
    // libmpv converts where it can; a value that does not fit the format fails and gives nullopt
    // too.
    if (mpv_get_property(handle_, name.c_str(), MPV_FORMAT_DOUBLE, &value) < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<int64_t> Handle::getInt64(const std::string& name) const {
    int64_t value = 0;
    if (mpv_get_property(handle_, name.c_str(), MPV_FORMAT_INT64, &value) < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> Handle::getFlag(const std::string& name) const {
    int value = 0;
    if (mpv_get_property(handle_, name.c_str(), MPV_FORMAT_FLAG, &value) < 0) {
        return std::nullopt;
    }
    return value != 0;
}

// Changes arrive through waitEvent() as PropertyChange events, with the id in replyUserdata.
// libmpv also sends one event for the initial value.
void Handle::observe(uint64_t id, const std::string& name, Format format) {
    mpv_format f = MPV_FORMAT_STRING;
    switch (format) {
        case Format::String:
            f = MPV_FORMAT_STRING;
            break;
        case Format::Flag:
            f = MPV_FORMAT_FLAG;
            break;
        case Format::Int64:
            f = MPV_FORMAT_INT64;
            break;
        case Format::Double:
            f = MPV_FORMAT_DOUBLE;
            break;
    }
    check(mpv_observe_property(handle_, id, name.c_str(), f), "mpv observe " + name);
}

void Handle::requestLogMessages(const std::string& level) {
    check(mpv_request_log_messages(handle_, level.c_str()), "mpv_request_log_messages()");
}

// The event libmpv returns is valid only until the next wait on this handle, so all that is needed
// is copied out. Call it with 0 until the id is None to empty the queue after a wakeup, as one
// wakeup may stand for several events.
Event Handle::waitEvent(double timeoutSeconds) {
    const mpv_event* e = mpv_wait_event(handle_, timeoutSeconds);
    Event out;
    out.replyUserdata = e->reply_userdata;
    out.error = e->error;
    switch (e->event_id) {
        case MPV_EVENT_NONE:
            out.id = EventId::None;
            break;
        case MPV_EVENT_SHUTDOWN:
            out.id = EventId::Shutdown;
            break;
        case MPV_EVENT_LOG_MESSAGE: {
            out.id = EventId::LogMessage;
            const auto* m = static_cast<const mpv_event_log_message*>(e->data);
            out.logPrefix = m->prefix;
            out.logLevel = m->level;
            out.logText = m->text;
            break;
        }
        case MPV_EVENT_START_FILE:
            out.id = EventId::StartFile;
            out.playlistEntryId = static_cast<const mpv_event_start_file*>(e->data)->playlist_entry_id;
            break;
        case MPV_EVENT_END_FILE: {
            out.id = EventId::EndFile;
            const auto* end = static_cast<const mpv_event_end_file*>(e->data);
            out.playlistEntryId = end->playlist_entry_id;
            out.endReason = endReason(end->reason);
            // Replaces the general event error set above with the reason the file failed.
            out.error = end->error;
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            out.id = EventId::FileLoaded;
            break;
        case MPV_EVENT_IDLE:
            out.id = EventId::Idle;
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            out.id = EventId::PlaybackRestart;
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            out.id = EventId::PropertyChange;
            const auto* p = static_cast<const mpv_event_property*>(e->data);
            out.property = p->name;
            // The value has the format asked for in observe(), or is None.
            out.value = propertyValue(*p);
            break;
        }
        default:
            // Kept apart from None, so a loop that reads until None does not stop at an event it
            // has no use for.
            out.id = EventId::Other;
            break;
    }
    return out;
}

// The box is made once and reused, so its address never changes for this handle.
void Handle::setWakeupCallback(std::function<void()> wakeup) {
    if (!wakeup_) {
        wakeup_ = std::make_unique<std::function<void()>>();
    }
    // Clear the callback before replacing the function it calls.
    mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    *wakeup_ = std::move(wakeup);
    // An empty function leaves the callback unregistered, which is how to turn wakeups off.
    if (*wakeup_) {
        mpv_set_wakeup_callback(handle_, callWakeup, wakeup_.get());
    }
}

}  // namespace mpv
