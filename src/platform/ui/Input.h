#pragma once

#include "platform/ui/Geometry.h"

namespace ui {

// Mouse buttons and the shift mask as the screens' handlers receive them.
enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftFlags : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

struct MouseInput {
    int button = vbLeftButton;
    int shift = 0;
    Point pos;  // in the receiver's own pixels
};

// Windows virtual-key codes: kb.ini stores these numbers.
namespace vk {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12;
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14;
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21;
inline constexpr int Next = 0x22;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Key0 = 0x30;  // '0'..'9' are 0x30..0x39
inline constexpr int KeyA = 0x41;  // 'A'..'Z' are 0x41..0x5A
inline constexpr int Numpad0 = 0x60;
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70;  // F1..F24 are 0x70..0x87
inline constexpr int NumLock = 0x90;
inline constexpr int Scroll = 0x91;
inline constexpr int VolumeMute = 0xAD;
inline constexpr int VolumeDown = 0xAE;
inline constexpr int VolumeUp = 0xAF;
inline constexpr int MediaNextTrack = 0xB0;
inline constexpr int MediaPrevTrack = 0xB1;
inline constexpr int MediaStop = 0xB2;
inline constexpr int MediaPlayPause = 0xB3;
inline constexpr int Oem1 = 0xBA;       // ;:
inline constexpr int OemPlus = 0xBB;    // =+
inline constexpr int OemComma = 0xBC;   // ,<
inline constexpr int OemMinus = 0xBD;   // -_
inline constexpr int OemPeriod = 0xBE;  // .>
inline constexpr int Oem2 = 0xBF;       // /?
inline constexpr int Oem3 = 0xC0;       // `~
inline constexpr int Oem4 = 0xDB;       // [{
inline constexpr int Oem5 = 0xDC;       // \|
inline constexpr int Oem6 = 0xDD;       // ]}
inline constexpr int Oem7 = 0xDE;       // '"
}  // namespace vk

// One wheel notch, as the wheel events count it.
inline constexpr int kWheelDelta = 120;

}  // namespace ui
