/*
 * Asks logind over the system bus to power off, hibernate or suspend, with systemctl as the
 * fallback, and tells the program before the system sleeps or goes off. watch() subscribes to
 * logind's signals and takes delay locks, which hold the system back while notices are delivered.
 * The loop watches the bus descriptor; dispatch() runs the waiting messages, which reach
 * prepareForSleep() and prepareForShutdown() through the static callbacks. Giving up a lock lets
 * the system go on, and a new one is taken for the next time.
 */
#include "platform/power/LogindPower.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <systemd/sd-bus.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/process/Process.h"

namespace power {

namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";

std::filesystem::path findSystemctl() {
    for (const char* p : {"/usr/bin/systemctl", "/bin/systemctl"}) {
        if (std::filesystem::exists(p)) {
            return p;
        }
    }
    return {};
}

}  // namespace

// Adapts sd-bus's C callbacks to the object, which watch() passes as `self`. The flag is read into
// an int because sd-bus stores a "b" as an int, not a bool. A message that cannot be read is
// ignored.
struct LogindCallbacks {
    static int prepareForSleep(sd_bus_message* message, void* self, sd_bus_error*) {
        int start = 0;
        if (sd_bus_message_read(message, "b", &start) >= 0) {
            static_cast<LogindPower*>(self)->prepareForSleep(start != 0);
        }
        return 0;
    }
    static int prepareForShutdown(sd_bus_message* message, void* self, sd_bus_error*) {
        int start = 0;
        if (sd_bus_message_read(message, "b", &start) >= 0) {
            static_cast<LogindPower*>(self)->prepareForShutdown(start != 0);
        }
        return 0;
    }
};

LogindPower::LogindPower() {
    if (sd_bus_open_system(&bus_) < 0) {
        // A null bus_ marks logind as out of reach: requests go straight to systemctl, takeDelay()
        // returns an empty lock and watch() covers SIGTERM alone.
        bus_ = nullptr;
    }
}

LogindPower::~LogindPower() {
    // The watches go first so the loop can no longer call into this object, then the match slots,
    // and the bus they belong to last.
    termination_.reset();
    watch_.reset();
    sd_bus_slot_unref(shutdownSlot_);
    sd_bus_slot_unref(sleepSlot_);
    sd_bus_flush_close_unref(bus_);
}

bool LogindPower::request(const char* method, const char* systemctlVerb, bool forced) {
    if (bus_ != nullptr) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        // Not interactive: nobody is there to answer an authentication prompt.
        int r = sd_bus_call_method(bus_, kService, kPath, kManager, method, &error, nullptr, "b", 0);
        if (r < 0) {
            std::fprintf(stderr, "power: %s refused: %s\n", method, error.message ? error.message : "");
        }
        sd_bus_error_free(&error);
        // Once logind accepts, systemctl is not tried; a refused call or a missing bus goes on to
        // it.
        if (r >= 0) {
            return true;
        }
    }
    const auto systemctl = findSystemctl();
    if (systemctl.empty()) {
        return false;
    }
    std::vector<std::string> args{systemctlVerb};
    if (forced) {
        args.push_back("--ignore-inhibitors");
    }
    try {
        // A failed start, whether thrown or returned, becomes false, so callers see no exception.
        return process::start({systemctl, args, {}, {}}) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool LogindPower::powerOff(bool forced) {
    return request("PowerOff", "poweroff", forced);
}
bool LogindPower::hibernate(bool forced) {
    return request("Hibernate", "hibernate", forced);
}
bool LogindPower::suspend(bool forced) {
    return request("Suspend", "suspend", forced);
}

// Takes a logind delay lock, which lasts as long as its descriptor is open. The result is empty
// when there is no bus or logind refuses; callers carry on without the delay.
io::UniqueFd LogindPower::takeDelay(const char* what, const char* why) {
    io::UniqueFd lock;
    if (bus_ == nullptr) {
        return lock;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(bus_, kService, kPath, kManager, "Inhibit", &error, &reply, "ssss", what,
                           "Drivolantix", why, "delay") >= 0) {
        int fd = -1;
        // The descriptor belongs to the message: keep a copy of our own.
        if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0) {
            // The copy is numbered 3 or higher, clear of the standard streams, and closes on exec,
            // so a started program cannot inherit it and keep the lock. It must be made before the
            // message is released, which closes the original.
            lock.reset(::fcntl(fd, F_DUPFD_CLOEXEC, 3));
        }
    }
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    return lock;
}

void LogindPower::watch(event::EventLoop& loop) {
    // SIGTERM is watched apart from the bus, so a shutdown notice can come without logind. The
    // checks on termination_ and watch_ let watch() be called again without doubling what is
    // already set up.
    if (!termination_) {
        try {
            termination_ =
                std::make_unique<event::SignalWatch>(loop, SIGTERM, [this] { deliver(Notice::Shutdown); });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "power: SIGTERM is not watched: %s\n", e.what());
        }
    }
    if (bus_ == nullptr || watch_) {
        return;
    }
    // The matches come before the locks, so a lock is not held without a signal to end it. If this
    // one fails, watch_ stays empty and a later call tries again.
    if (sd_bus_match_signal(bus_, &sleepSlot_, kService, kPath, kManager, "PrepareForSleep",
                            &LogindCallbacks::prepareForSleep, this) < 0) {
        return;
    }
    sd_bus_match_signal(bus_, &shutdownSlot_, kService, kPath, kManager, "PrepareForShutdown",
                        &LogindCallbacks::prepareForShutdown, this);
    sleepDelay_ = takeDelay("sleep", "Quiet the players before the system sleeps");
    // Without the shutdown signal nothing would release this lock in time, and it would merely
    // hold up the shutdown.
    if (shutdownSlot_ != nullptr) {
        shutdownDelay_ = takeDelay("shutdown", "Save the settings before the system goes off");
    }
    watch_ =
        std::make_unique<event::FdWatch>(loop, sd_bus_get_fd(bus_), POLLIN, [this](short) { dispatch(); });
    // The calls above may already have read signals into sd-bus's own queue, where the descriptor
    // no longer reports them; they are handled now.
    dispatch();
}

void LogindPower::dispatch() noexcept {
    // sd_bus_process handles at most one message a call and returns 0 when nothing is left.
    while (sd_bus_process(bus_, nullptr) > 0) {
    }
    // The events sd-bus waits for change with its state, for instance when output is queued, so
    // the watch is updated after each round.
    const int events = sd_bus_get_events(bus_);
    if (watch_ && events > 0) {
        watch_->setEvents(static_cast<short>(events));
    }
}

void LogindPower::prepareForSleep(bool start) noexcept {
    if (start) {
        // The notice goes out while the lock is still held; releasing first could let the system
        // sleep before the players are quiet.
        deliver(Notice::BeforeSleep);
        sleepDelay_.reset();  // now the system may sleep
    } else {
        // The lock was given up for the sleep now over, so a new one is taken before the resume is
        // announced. One still held is kept.
        if (!sleepDelay_) {
            sleepDelay_ = takeDelay("sleep", "Quiet the players before the system sleeps");
        }
        deliver(Notice::AfterResume);
    }
}

void LogindPower::prepareForShutdown(bool start) noexcept {
    if (start) {
        deliver(Notice::Shutdown);
        shutdownDelay_.reset();  // now the system may go off
    } else if (!shutdownDelay_) {
        // The shutdown was called off.
        shutdownDelay_ = takeDelay("shutdown", "Save the settings before the system goes off");
    }
}

}  // namespace power
