/*
 * Rethrows the exception being handled to learn its type, so that a catch-all handler can still
 * print its text.
 */
#include "mediadb/log.h"

#include <cstdio>
#include <exception>

namespace mediadb {

void logCaught(const char* what) noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vaskorune: %s: %s\n", what, e.what());
    } catch (...) {
        std::fprintf(stderr, "vaskorune: %s: unknown error\n", what);
    }
}

}  // namespace mediadb
