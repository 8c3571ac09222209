#pragma once

namespace core {

// Copies settings.ini into the settings store's mirrors, key by key, with
// the loader's fallbacks. A statement that fails (a value out of range for
// its variable) is skipped and the variable keeps its value.
void LoadSettings();

}  // namespace core
