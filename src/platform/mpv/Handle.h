#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mpv/Event.h"

struct mpv_handle;

namespace mpv {

// One libmpv player instance. Options are set before initialize(); every
// failing call throws mpv::Error naming it. Move-only; the destructor ends
// the player (mpv_terminate_destroy), after which no wakeup comes any more.
class Handle {
public:
    Handle();  // mpv_create
    ~Handle();
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void setOption(const std::string& name, const std::string& value);
    void initialize();

    void command(const std::vector<std::string>& args);
    Node commandWithResult(const std::vector<std::string>& args);

    void setProperty(const std::string& name, const std::string& value);
    void setProperty(const std::string& name, bool value);
    void setProperty(const std::string& name, double value);
    void setProperty(const std::string& name, int64_t value);

    // The property's value, or nullopt when it is unavailable just now.
    std::optional<std::string> getString(const std::string& name) const;
    std::optional<double> getDouble(const std::string& name) const;
    std::optional<int64_t> getInt64(const std::string& name) const;
    std::optional<bool> getFlag(const std::string& name) const;

    enum class Format { String, Flag, Int64, Double };
    void observe(uint64_t id, const std::string& name, Format format);

    // Log messages at `level` and above ("error", "warn", "info", ...) arrive as events.
    void requestLogMessages(const std::string& level);

    // The next event, waiting up to `timeoutSeconds` (0: do not wait); an
    // event of id None when there is none.
    Event waitEvent(double timeoutSeconds);

    // Called on one of libmpv's threads whenever new events are waiting.
    // It must only wake the owner's loop; calling into libmpv there is not allowed.
    void setWakeupCallback(std::function<void()> wakeup);

    // The C handle, for the render context made on it.
    mpv_handle* get() const noexcept { return handle_; }

private:
    void destroy() noexcept;

    mpv_handle* handle_ = nullptr;
    // Boxed so its address stays put when the handle moves.
    std::unique_ptr<std::function<void()>> wakeup_;
};

}  // namespace mpv
