#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/Channel.h"
#include "platform/process/Process.h"

namespace registry {
class Registry;
}

namespace com {

// An object of a class served by another program: creating it starts the
// server the registry names for the class id ("--embedding --channel
// <socket>", no shell) and connects one channel, same user and that very
// process only. Releasing it closes the channel; the server then ends.
class RemoteObject {
public:
    struct Options {
        std::filesystem::path workingFolder;  // the program folder
        std::chrono::milliseconds startTimeout{15000};
    };

    // Throws runtime::Error 429 when the class is not registered or its
    // server does not come up.
    static std::unique_ptr<RemoteObject> create(event::EventLoop& loop, registry::Registry& reg,
                                                const std::string& clsid, Channel::Handler events,
                                                const Options& options);
    ~RemoteObject();
    RemoteObject(const RemoteObject&) = delete;
    RemoteObject& operator=(const RemoteObject&) = delete;

    // Calls a member; see Channel::call.
    runtime::Variant invoke(
        int32_t dispid, std::vector<runtime::Variant> args,
        std::optional<std::chrono::milliseconds> timeout = std::chrono::milliseconds(60000));
    bool connected() const noexcept { return channel_->connected(); }
    // Called once when the server goes away (ends, or breaks the protocol);
    // not when we release the object.
    void setOnDisconnected(std::function<void()> f) { channel_->setOnDisconnected(std::move(f)); }
    int32_t serverProcessId() const noexcept { return pid_; }

private:
    RemoteObject(std::unique_ptr<Channel> channel, int32_t pid, std::optional<process::Identity> identity);

    std::unique_ptr<Channel> channel_;
    int32_t pid_;
    std::optional<process::Identity> identity_;
};

}  // namespace com
