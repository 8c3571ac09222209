#pragma once

#include <chrono>
#include <functional>

namespace runtime {

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 6;  // 0 Sunday ... 6 Saturday
};

// A date as the runtime keeps it: days since 30 December 1899, the fraction
// being the time of day (0.5 is noon), in local time.
class Date {
public:
    Date() = default;
    explicit Date(double serial) : serial_(serial) {}

    static Date fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static Date fromLocal(std::chrono::system_clock::time_point t);

    double serial() const noexcept { return serial_; }
    DateParts parts() const;
    bool hasDate() const noexcept { return static_cast<long long>(serial_) != 0; }
    bool hasTime() const noexcept;

    friend bool operator==(Date a, Date b) noexcept { return a.serial_ == b.serial_; }
    friend bool operator<(Date a, Date b) noexcept { return a.serial_ < b.serial_; }

private:
    double serial_ = 0.0;
};

// The current local date and time. Tests replace the wall-clock source so
// that time-stamped output is predictable; the program keeps the system's.
Date Now();

using WallSource = std::function<std::chrono::system_clock::time_point()>;

class ScopedWallSource {
public:
    explicit ScopedWallSource(WallSource source);
    ~ScopedWallSource();
    ScopedWallSource(const ScopedWallSource&) = delete;
    ScopedWallSource& operator=(const ScopedWallSource&) = delete;

private:
    WallSource previous_;
};

std::chrono::system_clock::time_point wallNow();

}  // namespace runtime
