#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Convert.h"

namespace controls {

// A fraction taken to a whole number as the controls do: halves to even.
inline int32_t cint(double value) noexcept {
    return int32_t(runtime::roundHalfEven(value));
}

// The part after the first " - " of a numbered text; a text without one
// stays whole.
inline std::string withoutNumber(const std::string& text) {
    size_t sep = text.find(" - ");
    return sep == std::string::npos ? text : text.substr(sep + 3);
}

}  // namespace controls
