#pragma once

// The control's error rule: a failing call of the inner player ends the
// member at once, silently, with the member's default.
#include <utility>

#include "platform/runtime/Error.h"

namespace players::dvdtrap {

template <typename T, typename Body>
T orDefault(T fallback, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const runtime::Error&) {
        return fallback;
    }
}

template <typename Body>
void silently(Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const runtime::Error&) {
    }
}

}  // namespace players::dvdtrap
