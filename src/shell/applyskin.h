#pragma once

namespace shell {

// Switches the running program to the skin named by ActiveSkin: reloads
// the skin and lays out again the main menu (its icons made afresh) and
// the library and the players where they exist. IsBusy is held meanwhile
// and cleared again however it ends.
void ApplySkinToAllForms();

}  // namespace shell
