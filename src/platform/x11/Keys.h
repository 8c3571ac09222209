#pragma once

namespace x11 {

// The virtual-key code (ui::vk) of an X keysym; 0 for keys without one.
int virtualKey(unsigned long keysym) noexcept;
// The X keysym that types a virtual-key code; 0 (NoSymbol) for codes
// without one.
unsigned long keysymOf(int vkCode) noexcept;

}  // namespace x11
