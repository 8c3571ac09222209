/*
 * Prints a message to standard error behind the program's prefix.
 */
#include "dxamp/log.h"

#include <cstdio>

namespace dxamp {

void log(const std::string& text) {
    std::fprintf(stderr, "dxamp: %s\n", text.c_str());
}

}  // namespace dxamp
