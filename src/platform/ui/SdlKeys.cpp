/*
 * Translates SDL key codes in two independent ways: into a virtual-key code that names the key,
 * and into the character the key types on a US layout. The SDL backend asks for the virtual key
 * first and drops the event when that is 0, so a key needs an entry there before its character can
 * count. Both functions work on constant tables and arithmetic and keep no state; the caller
 * passes in the shift and Caps Lock state.
 */
#include "platform/ui/SdlKeys.h"

#include <SDL_keycode.h>

#include <array>
#include <utility>

#include "platform/ui/Input.h"

namespace ui::sdlkeys {

namespace {

// Every key the system can map in kb.ini: SDL key code → virtual-key code.
constexpr std::array<std::pair<SDL_Keycode, int>, 76> kKeys = {{
    {SDLK_BACKSPACE, vk::Back},
    {SDLK_TAB, vk::Tab},
    {SDLK_RETURN, vk::Return},
    {SDLK_KP_ENTER, vk::Return},
    {SDLK_LSHIFT, vk::Shift},
    {SDLK_RSHIFT, vk::Shift},
    {SDLK_LCTRL, vk::Control},
    {SDLK_RCTRL, vk::Control},
    {SDLK_LALT, vk::Menu},
    {SDLK_RALT, vk::Menu},
    {SDLK_PAUSE, vk::Pause},
    {SDLK_CAPSLOCK, vk::Capital},
    {SDLK_ESCAPE, vk::Escape},
    {SDLK_SPACE, vk::Space},
    {SDLK_PAGEUP, vk::Prior},
    {SDLK_PAGEDOWN, vk::Next},
    {SDLK_END, vk::End},
    {SDLK_HOME, vk::Home},
    {SDLK_LEFT, vk::Left},
    {SDLK_UP, vk::Up},
    {SDLK_RIGHT, vk::Right},
    {SDLK_DOWN, vk::Down},
    {SDLK_INSERT, vk::Insert},
    {SDLK_DELETE, vk::Delete},
    {SDLK_KP_0, vk::Numpad0},
    {SDLK_KP_1, vk::Numpad0 + 1},
    {SDLK_KP_2, vk::Numpad0 + 2},
    {SDLK_KP_3, vk::Numpad0 + 3},
    {SDLK_KP_4, vk::Numpad0 + 4},
    {SDLK_KP_5, vk::Numpad0 + 5},
    {SDLK_KP_6, vk::Numpad0 + 6},
    {SDLK_KP_7, vk::Numpad0 + 7},
    {SDLK_KP_8, vk::Numpad0 + 8},
    {SDLK_KP_9, vk::Numpad0 + 9},
    {SDLK_KP_MULTIPLY, vk::Multiply},
    {SDLK_KP_PLUS, vk::Add},
    {SDLK_KP_MINUS, vk::Subtract},
    {SDLK_KP_PERIOD, vk::Decimal},
    {SDLK_KP_DIVIDE, vk::Divide},
    {SDLK_F1, vk::F1},
    {SDLK_F2, vk::F1 + 1},
    {SDLK_F3, vk::F1 + 2},
    {SDLK_F4, vk::F1 + 3},
    {SDLK_F5, vk::F1 + 4},
    {SDLK_F6, vk::F1 + 5},
    {SDLK_F7, vk::F1 + 6},
    {SDLK_F8, vk::F1 + 7},
    {SDLK_F9, vk::F1 + 8},
    {SDLK_F10, vk::F1 + 9},
    {SDLK_F11, vk::F1 + 10},
    {SDLK_F12, vk::F1 + 11},
    {SDLK_F13, vk::F1 + 12},
    {SDLK_F14, vk::F1 + 13},
    {SDLK_F15, vk::F1 + 14},
    {SDLK_F16, vk::F1 + 15},
    {SDLK_NUMLOCKCLEAR, vk::NumLock},
    {SDLK_SCROLLLOCK, vk::Scroll},
    {SDLK_MUTE, vk::VolumeMute},
    {SDLK_AUDIOMUTE, vk::VolumeMute},
    {SDLK_VOLUMEDOWN, vk::VolumeDown},
    {SDLK_VOLUMEUP, vk::VolumeUp},
    {SDLK_AUDIONEXT, vk::MediaNextTrack},
    {SDLK_AUDIOPREV, vk::MediaPrevTrack},
    {SDLK_AUDIOSTOP, vk::MediaStop},
    {SDLK_AUDIOPLAY, vk::MediaPlayPause},
    {SDLK_SEMICOLON, vk::Oem1},
    {SDLK_EQUALS, vk::OemPlus},
    {SDLK_COMMA, vk::OemComma},
    {SDLK_MINUS, vk::OemMinus},
    {SDLK_PERIOD, vk::OemPeriod},
    {SDLK_SLASH, vk::Oem2},
    {SDLK_BACKQUOTE, vk::Oem3},
    {SDLK_LEFTBRACKET, vk::Oem4},
    {SDLK_BACKSLASH, vk::Oem5},
    {SDLK_RIGHTBRACKET, vk::Oem6},
    {SDLK_QUOTE, vk::Oem7},
}};

// US layout: the unshifted character and the one typed with shift.
constexpr std::array<std::pair<char, char>, 21> kShifted = {{
    {'1', '!'}, {'2', '@'}, {'3', '#'}, {'4', '$'}, {'5', '%'},  {'6', '^'}, {'7', '&'},
    {'8', '*'}, {'9', '('}, {'0', ')'}, {';', ':'}, {'=', '+'},  {',', '<'}, {'-', '_'},
    {'.', '>'}, {'/', '?'}, {'`', '~'}, {'[', '{'}, {'\\', '|'}, {']', '}'}, {'\'', '"'},
}};

}  // namespace

int virtualKey(int sdlKeycode) noexcept {
    // Letters and digits run consecutively in both numberings, so an offset replaces table
    // entries: SDLK_c is KeyA + 2.
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return vk::KeyA + (sdlKeycode - SDLK_a);
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return vk::Key0 + (sdlKeycode - SDLK_0);
    }
    // Several SDL keys may share one code, such as left and right shift, so the mapping can't be
    // reversed.
    for (const auto& [sdl, code] : kKeys) {
        if (sdl == sdlKeycode) {
            return code;
        }
    }
    return 0;
}

int keyAscii(int sdlKeycode, bool shift, bool capsLock) noexcept {
    // These keys give the same control code or space whatever shift and Caps Lock say.
    switch (sdlKeycode) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_SPACE:
            return 32;
        default:
            break;
    }
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        // Shift and Caps Lock cancel each other: either one alone gives 'A', both together give
        // 'a'.
        bool upper = shift != capsLock;
        return (upper ? 'A' : 'a') + (sdlKeycode - SDLK_a);
    }
    // SDL numbers the keypad 1 to 9 in a row with 0 after the 9, so 0 can't be reached by the
    // offset and gets its own test.
    if (sdlKeycode >= SDLK_KP_1 && sdlKeycode <= SDLK_KP_9) {
        return '1' + (sdlKeycode - SDLK_KP_1);
    }
    if (sdlKeycode == SDLK_KP_0) {
        return '0';
    }
    for (const auto& [plain, shifted] : kShifted) {
        // SDL's code for a printable key is its unshifted character, so it compares directly with
        // the table. Caps Lock plays no part here: '2' becomes '@' with shift only.
        if (sdlKeycode == plain) {
            return shift ? shifted : plain;
        }
    }
    return 0;
}

}  // namespace ui::sdlkeys
