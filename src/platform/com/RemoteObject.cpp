/*
 * Starts a server program and ties its lifetime to one channel. create() looks the program up,
 * listens on a fresh socket, starts the program with the socket's path among its arguments and
 * waits for that process to connect. Calls then go straight through the channel. On release the
 * channel closes first, and the process is terminated only if it fails to end in the time it is
 * given.
 */
#include "platform/com/RemoteObject.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>

#include "platform/com/Registration.h"
#include "platform/io/UnixSocket.h"
#include "platform/registry/Registry.h"
#include "platform/runtime/Error.h"

namespace com {

namespace {

// Failed lookup, start and connection share one error number; only the reason in parentheses tells
// them apart.
runtime::Error cannotCreate(const std::string& why) {
    return runtime::Error(runtime::err::kCannotCreateObject,
                          "ActiveX component can't create object (" + why + ")", "com");
}

// Waits for the started server to connect; only that process is accepted.
io::UniqueFd acceptServer(int listener, int32_t pid, std::chrono::milliseconds timeout) {
    // The wait goes in steps of 50 ms, so a server that dies while starting ends it early instead
    // of using up the whole timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{listener, POLLIN, 0};
        ::poll(&p, 1, 50);
        if ((p.revents & POLLIN) != 0) {
            io::UniqueFd fd = io::acceptSameUser(listener);
            if (fd) {
                auto cred = io::peerCredentials(fd.get());
                // A connection from another process is dropped at the end of this block, and the
                // wait goes on until the deadline.
                if (cred && cred->pid == pid) {
                    return fd;
                }
            }
            continue;
        }
        if (!process::isRunning(pid)) {
            break;
        }
    }
    return {};
}

}  // namespace

RemoteObject::RemoteObject(std::unique_ptr<Channel> channel, int32_t pid,
                           std::optional<process::Identity> identity)
    : channel_(std::move(channel)), pid_(pid), identity_(std::move(identity)) {}

std::unique_ptr<RemoteObject> RemoteObject::create(event::EventLoop& loop, registry::Registry& reg,
                                                   const std::string& clsid, Channel::Handler events,
                                                   const Options& options) {
    auto server = serverOf(reg, clsid);
    if (!server) {
        throw cannotCreate("class not registered");
    }
    // The process id keeps running programs apart and the counter keeps objects of this one apart:
    // process 1234 uses com-1234-0.sock, then com-1234-1.sock.
    static std::atomic<unsigned> counter{0};
    const auto socketPath = io::runtimeFolder() /
                            ("com-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".sock");
    // Listening begins before the server starts, so the socket is there when it tries to connect.
    io::UniqueFd listener = io::listenUnix(socketPath);
    // Removes the socket's path on success and on every throw below; a connection already made
    // does not need the path.
    struct Unlink {
        std::filesystem::path p;
        ~Unlink() { ::unlink(p.c_str()); }
    } unlinkLater{socketPath};

    process::StartInfo start;
    start.program = *server;
    start.arguments = {"--embedding", "--channel", socketPath.string()};
    start.workingFolder = options.workingFolder;
    // A server we started never stays behind us, even if we end at once.
    start.endsWithUs = true;
    int32_t pid = 0;
    try {
        pid = process::start(start);
    } catch (const runtime::Error& e) {
        throw cannotCreate(e.description());
    }
    // Without an identity, neither the failure path below nor the destructor tries to terminate
    // the process.
    auto identity = process::identityOf(pid);
    io::UniqueFd fd = acceptServer(listener.get(), pid, options.startTimeout);
    if (!fd) {
        if (identity) {
            process::terminate(*identity, std::chrono::milliseconds(500));
        }
        throw cannotCreate("the server did not connect");
    }
    auto channel = std::make_unique<Channel>(loop, std::move(fd), std::move(events));
    // The constructor is private, which std::make_unique cannot reach.
    return std::unique_ptr<RemoteObject>(new RemoteObject(std::move(channel), pid, std::move(identity)));
}

RemoteObject::~RemoteObject() {
    // Closing the channel is what tells the server to end, so it has to come before the wait;
    // otherwise a healthy server would use up the full five seconds.
    channel_.reset();
    // The server ends when its client goes away; one that does not is ended.
    if (!process::waitUntil([&] { return !process::isRunning(pid_); }, std::chrono::milliseconds(5000)) &&
        identity_) {
        process::terminate(*identity_, std::chrono::milliseconds(1000));
    }
}

runtime::Variant RemoteObject::invoke(int32_t dispid, std::vector<runtime::Variant> args,
                                      std::optional<std::chrono::milliseconds> timeout) {
    // A handler served during this wait may release this object, so no member may be used after
    // the call.
    return channel_->call(dispid, std::move(args), timeout);
}

}  // namespace com
