/*
 * Translates between X keysyms and the program's virtual-key codes, in both directions. Letters
 * and digits are computed from their place in a contiguous range; other keys are looked up in one
 * table that both functions scan from the top. Several keysyms may share a code, so going there
 * and back need not return the same keysym: XK_Shift_R becomes vk::Shift, which becomes
 * XK_Shift_L. The order of rows with the same code therefore matters, and the preferred keysym
 * must come first.
 */
#include "platform/x11/Keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <array>
#include <utility>

#include "platform/ui/Input.h"

namespace x11 {

namespace {

namespace vk = ui::vk;

// The keys SdlKeys maps, by their X names.
constexpr std::array<std::pair<unsigned long, int>, 76> kKeys = {{
    {XK_BackSpace, vk::Back},
    {XK_Tab, vk::Tab},
    {XK_Return, vk::Return},
    {XK_KP_Enter, vk::Return},
    {XK_Shift_L, vk::Shift},
    {XK_Shift_R, vk::Shift},
    {XK_Control_L, vk::Control},
    {XK_Control_R, vk::Control},
    {XK_Alt_L, vk::Menu},
    {XK_Alt_R, vk::Menu},
    {XK_Pause, vk::Pause},
    {XK_Caps_Lock, vk::Capital},
    {XK_Escape, vk::Escape},
    {XK_space, vk::Space},
    {XK_Prior, vk::Prior},
    {XK_Next, vk::Next},
    {XK_End, vk::End},
    {XK_Home, vk::Home},
    {XK_Left, vk::Left},
    {XK_Up, vk::Up},
    {XK_Right, vk::Right},
    {XK_Down, vk::Down},
    {XK_Insert, vk::Insert},
    {XK_Delete, vk::Delete},
    {XK_KP_0, vk::Numpad0},
    {XK_KP_1, vk::Numpad0 + 1},
    {XK_KP_2, vk::Numpad0 + 2},
    {XK_KP_3, vk::Numpad0 + 3},
    {XK_KP_4, vk::Numpad0 + 4},
    {XK_KP_5, vk::Numpad0 + 5},
    {XK_KP_6, vk::Numpad0 + 6},
    {XK_KP_7, vk::Numpad0 + 7},
    {XK_KP_8, vk::Numpad0 + 8},
    {XK_KP_9, vk::Numpad0 + 9},
    {XK_KP_Multiply, vk::Multiply},
    {XK_KP_Add, vk::Add},
    {XK_KP_Subtract, vk::Subtract},
    {XK_KP_Decimal, vk::Decimal},
    {XK_KP_Divide, vk::Divide},
    {XK_F1, vk::F1},
    {XK_F2, vk::F1 + 1},
    {XK_F3, vk::F1 + 2},
    {XK_F4, vk::F1 + 3},
    {XK_F5, vk::F1 + 4},
    {XK_F6, vk::F1 + 5},
    {XK_F7, vk::F1 + 6},
    {XK_F8, vk::F1 + 7},
    {XK_F9, vk::F1 + 8},
    {XK_F10, vk::F1 + 9},
    {XK_F11, vk::F1 + 10},
    {XK_F12, vk::F1 + 11},
    {XK_F13, vk::F1 + 12},
    {XK_F14, vk::F1 + 13},
    {XK_F15, vk::F1 + 14},
    {XK_F16, vk::F1 + 15},
    {XK_Num_Lock, vk::NumLock},
    {XK_Scroll_Lock, vk::Scroll},
    {XF86XK_AudioMute, vk::VolumeMute},
    {XF86XK_AudioLowerVolume, vk::VolumeDown},
    {XF86XK_AudioRaiseVolume, vk::VolumeUp},
    {XF86XK_AudioNext, vk::MediaNextTrack},
    {XF86XK_AudioPrev, vk::MediaPrevTrack},
    {XF86XK_AudioStop, vk::MediaStop},
    {XF86XK_AudioPlay, vk::MediaPlayPause},
    {XF86XK_AudioPause, vk::MediaPlayPause},
    {XK_semicolon, vk::Oem1},
    {XK_equal, vk::OemPlus},
    {XK_comma, vk::OemComma},
    {XK_minus, vk::OemMinus},
    {XK_period, vk::OemPeriod},
    {XK_slash, vk::Oem2},
    {XK_grave, vk::Oem3},
    {XK_bracketleft, vk::Oem4},
    {XK_backslash, vk::Oem5},
    {XK_bracketright, vk::Oem6},
    {XK_apostrophe, vk::Oem7},
}};

}  // namespace

// Both letter cases give the same code, so XK_c and XK_C are both vk::KeyA + 2. Shifted symbols
// such as XK_exclam have no row and give 0.
int virtualKey(unsigned long keysym) noexcept {
    if (keysym >= XK_a && keysym <= XK_z) {
        return vk::KeyA + static_cast<int>(keysym - XK_a);
    }
    if (keysym >= XK_A && keysym <= XK_Z) {
        return vk::KeyA + static_cast<int>(keysym - XK_A);
    }
    // Only the main row's digits; the keypad's have their own codes in the table, so the two stay
    // apart.
    if (keysym >= XK_0 && keysym <= XK_9) {
        return vk::Key0 + static_cast<int>(keysym - XK_0);
    }
    // Each keysym stands in the table once, so the order of rows does not affect this direction.
    for (const auto& [sym, code] : kKeys) {
        if (sym == keysym) {
            return code;
        }
    }
    return 0;
}

// The inverse of virtualKey for codes: vk::Key0 + 7 gives XK_7, and vk::MediaPlayPause gives
// XF86XK_AudioPlay, whose row comes before XF86XK_AudioPause.
unsigned long keysymOf(int vkCode) noexcept {
    // Letters as typed without Shift.
    if (vkCode >= vk::KeyA && vkCode < vk::KeyA + 26) {
        return XK_a + static_cast<unsigned long>(vkCode - vk::KeyA);
    }
    if (vkCode >= vk::Key0 && vkCode < vk::Key0 + 10) {
        return XK_0 + static_cast<unsigned long>(vkCode - vk::Key0);
    }
    // The first of the table's keysyms for the code: the left Shift, the
    // main Return.
    for (const auto& [sym, code] : kKeys) {
        if (code == vkCode) {
            return sym;
        }
    }
    return 0;
}

}  // namespace x11
