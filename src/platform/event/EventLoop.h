#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/event/Clock.h"
#include "platform/io/UniqueFd.h"

namespace event {

class Timer;
class FdWatch;

// The one loop of a program's user-interface thread: timers, file-descriptor
// watches and posted tasks. pumpPending() runs what is due now and may be
// called from inside a handler (the system's "let pending messages run"), so
// handlers can be entered again while one of them waits.
// Where an error that escaped a callback is told besides the error output;
// the front end points it at its debug.log. Empty: the error output only.
void setEscapedErrorLog(std::function<void(const std::string&)> log);

class EventLoop {
public:
    explicit EventLoop(Clock& clock = realClock());
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    Clock& clock() const noexcept { return clock_; }

    // Queues a task for the loop's thread; the one call that is safe from
    // another thread. Only a loop that waits is woken: a busy one (which is
    // where a post from its own thread comes from) sees the task before it
    // next waits.
    void post(std::function<void()> task);

    // Runs the posted tasks, the ready watches and the due timers once,
    // without waiting.
    void pumpPending();

    // Runs until quit(); returns quit's code. With a manual clock it returns
    // when nothing is left to happen without moving the clock.
    int exec();
    void quit(int code = 0);
    bool quitRequested() const noexcept { return quit_; }

    // Manual clock: moves it forward by `d`, firing every timer that falls
    // due on the way at its own time, in order.
    void advance(std::chrono::steady_clock::duration d);

    // Pumps, waiting on the watches up to `timeout` of real time, until
    // `done` holds; returns whether it did.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

private:
    friend class Timer;
    friend class FdWatch;

    void addTimer(Timer* t);
    void removeTimer(Timer* t) noexcept;
    void addWatch(FdWatch* w);
    void removeWatch(FdWatch* w) noexcept;

    void runPosted();
    // Polls the watches, waiting up to `timeoutMs` (-1: for ever).
    void pollWatches(int timeoutMs);
    void fireDueTimers();
    // When the next running timer is due.
    std::optional<SteadyTime> nextDue() const;
    // Milliseconds until the next timer is due, -1 when none is running.
    int msUntilNextTimer() const;

    Clock& clock_;
    io::UniqueFd wakeFd_;
    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;
    // Set while pollWatches may block: then, and only then, a post wakes it.
    std::atomic<bool> waiting_ = false;
    std::vector<Timer*> timers_;
    std::vector<FdWatch*> watches_;
    bool quit_ = false;
    int quitCode_ = 0;
};

}  // namespace event
