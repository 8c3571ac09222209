/*
 * Checks that a display counts as available when DISPLAY or WAYLAND_DISPLAY holds non-empty text.
 * Each block sets both variables, so the environment of the test run has no influence.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/runtime/Display.h"

namespace {

// Sets an environment variable for one test and puts it back after.
class ScopedEnv {
public:
    // A null value unsets the variable. The old text is copied because changing the environment
    // can invalidate what getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was unset, which differs from set to "".
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Just the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Display, NeedsANonEmptyDisplayOrWaylandDisplay) {
    {
        ScopedEnv x("DISPLAY", nullptr);
        ScopedEnv wl("WAYLAND_DISPLAY", "");
        EXPECT_FALSE(runtime::displayAvailable());
    }
    {
        ScopedEnv x("DISPLAY", ":7");
        ScopedEnv wl("WAYLAND_DISPLAY", nullptr);
        EXPECT_TRUE(runtime::displayAvailable());
    }
    {
        ScopedEnv x("DISPLAY", "");
        ScopedEnv wl("WAYLAND_DISPLAY", "wayland-0");
        EXPECT_TRUE(runtime::displayAvailable());
    }
}

}  // namespace
