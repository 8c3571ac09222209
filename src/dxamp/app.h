#pragma once

#include "dxamp/commandline.h"

namespace dxamp {

// The whole program: hands "/ADD" files to a running dxamp, or becomes the
// one that runs, plays until the close command (or SIGTERM/SIGINT), and
// returns the exit code.
int run(const CommandLine& commandLine);

}  // namespace dxamp
