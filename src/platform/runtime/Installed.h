#pragma once

#include <utility>

namespace runtime {

// The program-wide implementation of one layer's interface: what the
// start-up installs, or a test for the lifetime of a Scope; nullptr leaves
// the layer to its own default.
template <typename Interface>
class Installed {
public:
    static Interface* get() noexcept { return current_; }
    static void set(Interface* implementation) noexcept { current_ = implementation; }

    // Installs an implementation, and puts back the one before when it goes.
    class Scope {
    public:
        explicit Scope(Interface& implementation) : previous_(current_) { current_ = &implementation; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Interface* previous_;
    };

    // Installs a value of its own (a folder, a display setting) for its
    // lifetime, and puts back what was installed before.
    class ValueScope {
    public:
        explicit ValueScope(Interface value) : value_(std::move(value)), scope_(value_) {}
        ValueScope(const ValueScope&) = delete;
        ValueScope& operator=(const ValueScope&) = delete;

    private:
        Interface value_;
        Scope scope_;
    };

private:
    static inline Interface* current_ = nullptr;
};

}  // namespace runtime
