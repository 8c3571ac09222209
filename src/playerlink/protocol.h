#pragma once

#include <cstdint>

// What the front end and dxamp say to each other through the window of
// class kWindowClass (framing: platform/ipc/Protocol.h).
//
//   kWmUser     wParam data, lParam request id      -> the answer below
//   kWmCommand  wParam command id, lParam 0         -> 0
//   kWmCopyData wParam kCopyAddFile, text a path    -> 1 when taken
//
// Every message is answered (or, posted, acted on) in the order received.

namespace dxamp {

inline constexpr const char* kWindowClass = "Winamp v1.x";

// Requests (kWmUser); the data each takes and what each answers.
enum Request : int32_t {
    kGetVersion = 0,         // -> kVersion
    kClearPlaylist = 101,    // -> 0
    kGetPlayState = 104,     // -> kPlaying, kPaused, else stopped (0)
    kGetOutputTime = 105,    // data 0: position in ms, -1 none; data 1: length in s, 0 opening, -1 none
    kJumpToTime = 106,       // data: ms
    kSetListPosition = 121,  // data: entry from 0
    kSetVolume = 122,        // data: 0-255
    kSetBalance = 123,       // data: 0-127 right, 128-254 left (255 - n), 255 centre
    kGetListPosition = 125,  // -> entry from 0
    kGetInfo = 126,          // data 1: -> bit rate in kbit/s
    kGetEqData = 127,        // data: band 0-9, 10 the preamplifier -> value 0-63; selects the band
    kSetEqData = 128,        // data: 0-63 for the band selected by kGetEqData
};

// Commands (kWmCommand).
enum Command : int32_t {
    kClose = 40001,
    kPreferences = 40012,
    kToggleShuffle = 40023,
    kPrevious = 40044,
    kPlay = 40045,
    kPause = 40046,
    kStop = 40047,
    kNext = 40048,
    kBack5s = 40144,
    kForward5s = 40148,
    kToggleVisualisation = 40192,
};

// kWmCopyData: append this file (a list file: its entries) to the play list.
inline constexpr int32_t kCopyAddFile = 1;

// The version answered: 2.95, as hexadecimal digits 2 0 9 5.
inline constexpr int32_t kVersion = 0x2095;

inline constexpr int32_t kStatePlaying = 1;
inline constexpr int32_t kStatePaused = 3;
inline constexpr int32_t kStateStopped = 0;

}  // namespace dxamp
