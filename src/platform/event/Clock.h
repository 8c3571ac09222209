#pragma once

#include <chrono>

namespace event {

using SteadyTime = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

// Where the loop reads the time. The program runs on the real clock; tests
// use the manual one and move it forward themselves.
class Clock {
public:
    virtual ~Clock() = default;
    virtual SteadyTime now() const = 0;
    virtual WallTime wallNow() const = 0;
    virtual bool isManual() const noexcept { return false; }
};

class RealClock final : public Clock {
public:
    SteadyTime now() const override { return std::chrono::steady_clock::now(); }
    WallTime wallNow() const override { return std::chrono::system_clock::now(); }
};

// A clock that stands still until told to move; steady and wall time move together.
class ManualClock final : public Clock {
public:
    explicit ManualClock(WallTime wallStart = WallTime{} + std::chrono::hours(24 * 365 * 40))
        : steady_(SteadyTime{} + std::chrono::hours(1)), wall_(wallStart) {}

    SteadyTime now() const override { return steady_; }
    WallTime wallNow() const override { return wall_; }
    bool isManual() const noexcept override { return true; }

    void advance(std::chrono::steady_clock::duration d) {
        steady_ += d;
        wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
    }
    void setWall(WallTime t) { wall_ = t; }

private:
    SteadyTime steady_;
    WallTime wall_;
};

RealClock& realClock();

}  // namespace event
