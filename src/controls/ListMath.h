#pragma once

#include <cstdint>

#include "platform/runtime/Convert.h"

namespace controls {

// A fraction taken to a whole number as the controls do: halves to even.
inline int32_t cint(double value) noexcept {
    return int32_t(runtime::roundHalfEven(value));
}

}  // namespace controls
