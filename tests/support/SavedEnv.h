#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

// Sets or clears a variable, putting back what was there.
struct SavedEnv {
    SavedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~SavedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
