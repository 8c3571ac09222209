#pragma once

#include "shell/FormSet.h"

namespace shell {

// The given screens with the shell's own forms added: the start-up form, its
// boot screen and the main menu, which a form set makes with itself. The
// program and the tests that start the shell make their form set from this.
ScreenFactories withShellForms(ScreenFactories screens = {});

}  // namespace shell
