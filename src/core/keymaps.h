#pragma once

namespace core {

// Reads kb.ini [keyboard] into the keyboard key-code variables: each the
// decimal text of a virtual-key code, "0" when unassigned.
void LoadKeyboardKeys();

// Reads keys.ini [remote_keys] into the remote key-code variables: each the
// stored code text, empty when unassigned.
void LoadRemoteKeys();

}  // namespace core
