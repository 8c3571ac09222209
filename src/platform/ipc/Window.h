#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ipc/Protocol.h"

// The client side of window messages: find a window by its class and send
// or post it messages. Handles stay valid for the life of the window they
// found; once that endpoint has gone (closed, killed, or replaced by a new
// one of the same class) every request to the handle answers 0, as to a
// window that no longer exists. A window served by the calling thread's own
// loop cannot be sent to (the request would wait for its bound).

namespace ipc {

// The window of that class, or 0 when no endpoint of the class listens.
// Throws runtime::Error when the runtime folder is not usable.
WindowHandle findWindow(std::string_view className);

// Sends a message and waits for the answer, at most the reply bound; 0 for
// a gone window, a time-out or a broken connection.
int32_t sendMessage(WindowHandle window, uint32_t msg, int32_t wParam, int32_t lParam);

// As sendMessage, waiting at most `timeout`; nullopt instead of 0 when there
// was no answer (a gone window, a time-out, a broken connection).
std::optional<int32_t> sendMessageTimeout(WindowHandle window, uint32_t msg, int32_t wParam, int32_t lParam,
                                          std::chrono::milliseconds timeout);

// Sends a message carrying a text (at most kMaxText bytes), as sendMessage.
int32_t sendText(WindowHandle window, uint32_t msg, int32_t wParam, std::string_view text);

// Queues a message without waiting for it to be handled; false when it
// could not be handed to the window.
bool postMessage(WindowHandle window, uint32_t msg, int32_t wParam, int32_t lParam);

// The process that serves the window, 0 when the handle is not a window.
int32_t windowProcessId(WindowHandle window);

// The bound of a sent message (kDefaultReplyTimeout unless set).
std::chrono::milliseconds replyTimeout();
void setReplyTimeout(std::chrono::milliseconds timeout);

}  // namespace ipc
