#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Window messages between our own programs.
//
// A window of a class is an endpoint: a Unix stream socket in
// io::runtimeFolder() named after the class (socketName), which only the
// user can reach (the folder is 0700, the socket 0600, and both sides check
// the peer's uid). A client keeps one connection per window and sends
// requests on it; the endpoint answers a sent request with one reply, in
// the order received, and answers nothing to a posted one.
//
// Every frame is a 4-byte little-endian length and that many bytes of
// payload (io::writeFrame). All numbers are little-endian.
//
//   request payload (17 bytes + text)
//     0   u8   kind: 1 sent (a reply follows), 2 posted (none does)
//     1   u32  serial, chosen by the client, echoed by the reply
//     5   u32  message id (kWmUser, kWmCommand, kWmCopyData ...)
//     9   i32  wParam
//     13  i32  lParam
//     17  ...  text, up to kMaxText bytes (kWmCopyData only; empty otherwise)
//
//   reply payload (8 bytes)
//     0   u32  serial of the request
//     4   i32  result
//
// A frame that does not decode ends the connection. A client that gets no
// reply within the reply bound drops its connection, so a late reply can
// never be taken for the answer to a later request.

namespace ipc {

// A window: 0 is none; ours start at kFirstHandle so they never meet the
// ids of X11 windows.
using WindowHandle = uint32_t;
constexpr WindowHandle kFirstHandle = 0x40000000u;

constexpr uint32_t kWmClose = 0x0010;
constexpr uint32_t kWmCopyData = 0x004A;
constexpr uint32_t kWmCommand = 0x0111;
constexpr uint32_t kWmUser = 0x0400;

constexpr std::chrono::milliseconds kDefaultReplyTimeout{2000};

struct Message {
    uint32_t msg = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
    std::string text;
    bool posted = false;
};

struct Request {
    uint32_t serial = 0;
    Message message;
};

struct Reply {
    uint32_t serial = 0;
    int32_t result = 0;
};

constexpr size_t kRequestHeaderSize = 17;
constexpr size_t kReplySize = 8;
constexpr size_t kMaxText = 64 * 1024;
constexpr size_t kMaxRequestSize = kRequestHeaderSize + kMaxText;

std::string encodeRequest(const Request& request);
std::optional<Request> decodeRequest(std::string_view payload);
std::string encodeReply(const Reply& reply);
std::optional<Reply> decodeReply(std::string_view payload);

// The socket's file name for a window class: letters, digits, "." and "-"
// as they are, every other byte as "%XX".
std::string socketName(std::string_view className);

}  // namespace ipc
