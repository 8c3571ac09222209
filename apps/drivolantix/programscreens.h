#pragma once

#include "shell/FormSet.h"

namespace frontend {

// The shell's own forms and the screens the front end brings along, by form
// name; each screen is made when the start-up first creates it, on the
// desktop's loop. Tests of the whole program start it with this same list.
shell::ScreenFactories ProgramScreens();

}  // namespace frontend
