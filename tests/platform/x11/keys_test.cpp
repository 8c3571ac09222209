#include <gtest/gtest.h>
// After gtest: Xlib defines None.
#include <X11/X.h>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <utility>

#include "platform/ui/Input.h"
#include "platform/x11/Keys.h"

TEST(X11Keys, KeysymsBecomeTheSameCodesAsSdlKeys) {
    const std::pair<unsigned long, int> cases[] = {
        {XK_a, ui::vk::KeyA},           {XK_Z, ui::vk::KeyA + 25},
        {XK_7, ui::vk::Key0 + 7},       {XK_F5, ui::vk::F1 + 4},
        {XK_KP_3, ui::vk::Numpad0 + 3}, {XK_Return, ui::vk::Return},
        {XK_Escape, ui::vk::Escape},    {XK_Up, ui::vk::Up},
        {XK_bracketleft, ui::vk::Oem4}, {XK_eacute, 0},
    };
    for (const auto& [sym, code] : cases) {
        EXPECT_EQ(x11::virtualKey(sym), code) << std::hex << sym;
    }
}

// The other way, for the keys typed into other programs' windows: letters
// unshifted, and of the keysyms that share a code the plain one.
TEST(X11Keys, CodesBecomeTheKeysymsThatTypeThem) {
    const std::pair<int, unsigned long> cases[] = {
        {ui::vk::KeyA, XK_a},
        {ui::vk::KeyA + 25, XK_z},
        {ui::vk::Key0 + 7, XK_7},
        {ui::vk::F1 + 4, XK_F5},
        {ui::vk::Return, XK_Return},
        {ui::vk::Shift, XK_Shift_L},
        {ui::vk::MediaPlayPause, XF86XK_AudioPlay},
        {ui::vk::Oem4, XK_bracketleft},
        {0x07, NoSymbol},
    };
    for (const auto& [code, sym] : cases) {
        EXPECT_EQ(x11::keysymOf(code), sym) << code;
        if (sym != NoSymbol) {
            EXPECT_EQ(x11::virtualKey(sym), code) << code;
        }
    }
}
