#pragma once

#include <cstdint>
#include <vector>

#include "core/settings.h"
#include "platform/runtime/Variant.h"

namespace core {

// The windows CollectWindowProc has collected; the caller empties it to one
// blank element before each collection.
std::vector<ExtAppInfo>& WindowList();

// Called once per top-level window of an enumeration: records a window that
// has a caption (its process id, handle and caption, the caption cut to 254
// characters) in WindowList. Always non-zero: go on.
int32_t CollectWindowProc(int32_t hwnd, int32_t extra);

// The index of the first entry of newList whose WindowTitle is not in
// oldList; -1 when every entry is known.
int32_t FindNewWindow(const std::vector<ExtAppInfo>& newList, const std::vector<ExtAppInfo>& oldList);

// Brings the window to the front, restoring it when minimised; True when it
// became the foreground window (at once when it already was). An error goes
// to the fatal report.
bool ForceForegroundWindow(int32_t hwnd);

// Top-most on (and shown): returns non-zero when done; off: returns 0.
// Errors reach the caller with "+modAPIStuff/SetTopMostWindow" added to
// their source.
int32_t SetTopMostWindow(int32_t hwnd, bool topMost);

// Asks the window to close without waiting; True when the request was sent.
// A window of our own programs (a message-layer handle) gets the close
// message through that layer.
bool CloseWindow(int32_t hwnd);

// 1440 divided by the display capability (88 horizontal, 90 vertical pixels
// per inch) as a Single; Empty when it is 0 or less or unknown.
runtime::Variant GetDeviceCapsValue(int32_t hdc, int32_t capability);

}  // namespace core
