#pragma once

namespace ui::sdlkeys {

// The Windows virtual-key code for an SDL key code; 0 for keys without one.
int virtualKey(int sdlKeycode) noexcept;

// The character a key types (as a key-press code), or 0 when it types none.
int keyAscii(int sdlKeycode, bool shift, bool capsLock) noexcept;

}  // namespace ui::sdlkeys
