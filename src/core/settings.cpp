/*
 * Holds the one settings store, built on first use; a reset assigns in place, so references to it
 * stay valid.
 */
#include "core/settings.h"

namespace core {

Settings& settings() {
    static Settings store;
    return store;
}

void resetSettings() {
    settings() = Settings{};
}

}  // namespace core
