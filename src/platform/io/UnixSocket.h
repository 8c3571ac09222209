#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/UniqueFd.h"

namespace io {

// The folder where our programs meet: DRIVOLANTIX_RUNTIME_DIR when set, else
// $XDG_RUNTIME_DIR/drivolantix, else <temp>/drivolantix-<uid> ($TMPDIR or
// /tmp). Created with mode 0700; refused (runtime::Error) when it belongs
// to another user or others can enter it, except the one under the shared
// temp folder: when that is not ours alone, a private folder made beside it
// takes its place, and DRIVOLANTIX_RUNTIME_DIR is set to it for the programs
// we start.
constexpr const char* kRuntimeFolderVariable = "DRIVOLANTIX_RUNTIME_DIR";
std::filesystem::path runtimeFolder();

// A listening stream socket at `path` (a stale socket file there is
// replaced). Non-blocking, close-on-exec. Throws runtime::Error.
UniqueFd listenUnix(const std::filesystem::path& path);

// Connects to the socket at `path`; an invalid fd when nobody listens there.
UniqueFd connectUnix(const std::filesystem::path& path);

// Accepts one connection from the listener, but only from a peer running as
// our own user; an invalid fd when none is waiting or the peer is refused.
UniqueFd acceptSameUser(int listenerFd);

// The address of the socket file at `path`; nullopt when the path is too
// long for one.
std::optional<sockaddr_un> unixAddress(const std::filesystem::path& path);

// The process, user and group of the peer of a connected socket.
std::optional<ucred> peerCredentials(int fd);

// The user id of the peer of a connected socket.
std::optional<uid_t> peerUid(int fd);

// Writes all of `data`, waiting for the socket up to `timeout` in all;
// false when it could not.
bool writeAll(int fd, std::string_view data, std::chrono::milliseconds timeout);

// Reads exactly `size` bytes, waiting up to `timeout` in all; nullopt on
// time-out, end of stream or error.
std::optional<std::string> readExactly(int fd, size_t size, std::chrono::milliseconds timeout);

// Numbers cross our sockets as little-endian u32s, frame lengths included.
inline void putU32LE(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// The u32 at `at`; the caller makes sure four bytes are there.
inline uint32_t getU32LE(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) {
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    }
    return v;
}

// A frame is a 4-byte little-endian length followed by that many bytes;
// frames longer than kMaxFrame are refused.
constexpr uint32_t kMaxFrame = 16u * 1024u * 1024u;
bool writeFrame(int fd, std::string_view payload, std::chrono::milliseconds timeout);
std::optional<std::string> readFrame(int fd, std::chrono::milliseconds timeout);

// Gathers bytes as they arrive and cuts them into frame payloads.
class FrameReader {
public:
    explicit FrameReader(size_t maxPayload) : maxPayload_(maxPayload) {}

    void append(std::string_view bytes) { buffer_.append(bytes); }

    enum class Status { Frame, NeedMore, Invalid };
    // The next whole frame's payload, when one is there; Invalid once a
    // length beyond the limit has been seen.
    Status next(std::string& payload);

private:
    size_t maxPayload_;
    std::string buffer_;
    size_t start_ = 0;
};

}  // namespace io
