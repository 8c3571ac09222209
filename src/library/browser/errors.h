#pragma once

#include <cstdint>

#include "platform/runtime/Error.h"

namespace library {

// Errors of files, discs and the database: the list falls back to the root
// and the program goes on; anything else is a fault for the fatal report.
inline bool isIoOrDatabase(const runtime::Error& e) {
    const int32_t n = e.number();
    return n < 0 || (n >= 52 && n <= 76) || (n >= 3000 && n < 4000);
}

}  // namespace library
