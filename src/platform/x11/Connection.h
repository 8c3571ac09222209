#pragma once

struct _XDisplay;

namespace x11 {

// One connection to the X server named by $DISPLAY; empty when there is no
// display, which every caller treats as "no windows, no gamma".
class Connection {
public:
    Connection();
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    explicit operator bool() const noexcept { return display_ != nullptr; }
    _XDisplay* get() const noexcept { return display_; }

private:
    _XDisplay* display_ = nullptr;
};

// While alive, X protocol errors (a window that has gone, a request the
// server refuses) are recorded instead of ending the program; the previous
// handler is put back afterwards (the UI toolkit may have its own).
class ErrorTrap {
public:
    explicit ErrorTrap(_XDisplay* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits for the server to answer what was sent and says whether any
    // request failed since the trap was set (or since the last call).
    bool failed();

private:
    _XDisplay* display_;
    void* previous_;
};

}  // namespace x11
