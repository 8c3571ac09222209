/*
 * Runs a user-interface thread's posted tasks, descriptor watches and timers in turn, from exec(),
 * pumpPending(), advance() or waitFor(). Other threads hand work in through post(), which shares
 * the queue under postMutex_ and wakes a blocked poll through an eventfd. Callbacks run without
 * that mutex held and may pump again or remove timers and watches, so the steps here work on
 * copies and look an entry up again before using it. With a manual clock, exec() moves time to the
 * next timer instead of sleeping.
 */
#include "platform/event/EventLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/event/FdWatch.h"
#include "platform/event/Timer.h"
#include "platform/runtime/Error.h"

namespace event {

namespace {

// A function-local static exists from its first use, whatever order other files' statics are built
// in.
std::function<void(const std::string&)>& escapedErrorLog() {
    static std::function<void(const std::string&)> log;
    return log;
}

void reportEscaped(const std::string& line) noexcept {
    std::fprintf(stderr, "event loop: %s\n", line.c_str());
    try {
        if (escapedErrorLog()) {
            escapedErrorLog()(line);
        }
    } catch (...) {
        // The log itself failed; the error output has the line.
    }
}

// Callbacks are meant to trap their own errors; this is the last guard so
// one escaping error does not take the loop down with it.
template <typename F>
void runGuarded(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        reportEscaped(std::string("uncaught error in a callback: ") + e.what());
    } catch (...) {
        reportEscaped("uncaught error in a callback");
    }
}

}  // namespace

void setEscapedErrorLog(std::function<void(const std::string&)> log) {
    escapedErrorLog() = std::move(log);
}

RealClock& realClock() {
    static RealClock clock;
    return clock;
}

EventLoop::EventLoop(Clock& clock) : clock_(clock) {
    wakeFd_.reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!wakeFd_) {
        runtime::throwErrno("eventfd()");
    }
}

EventLoop::~EventLoop() {
    // A timer that outlives the loop then skips removeTimer() in its destructor and does not touch
    // the dead loop.
    for (Timer* t : timers_) {
        t->registered_ = false;
    }
}

void EventLoop::post(std::function<void()> task) {
    {
        std::lock_guard lock(postMutex_);
        posted_.push_back(std::move(task));
    }
    // Against pollWatches: either it sees the task before it waits, or this
    // sees it waiting and wakes it.
    if (waiting_.load()) {
        // Adding 1 to the eventfd's counter makes it readable, which ends the poll.
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd_.get(), &one, sizeof one);
    }
}

void EventLoop::runPosted() {
    // Swapping the queue out lets a task call post() without deadlock. What it posts waits for the
    // next runPosted(), so a task that reposts itself cannot hold this loop for ever.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
    }
    for (auto& task : batch) {
        runGuarded(task);
    }
}

void EventLoop::pollWatches(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.reserve(watches_.size() + 1);
    fds.push_back({wakeFd_.get(), POLLIN, 0});
    // Handlers may add or remove watches, so the indexes refer to this copy. The eventfd holds
    // slot 0, so fds[i] belongs to snapshot[i - 1].
    std::vector<FdWatch*> snapshot = watches_;
    for (FdWatch* w : snapshot) {
        fds.push_back({w->fd_, w->events_, 0});
    }
    if (timeoutMs != 0) {
        // The flag must be set before the queue is looked at. post() does the reverse, queue first
        // and flag second, so at least one side notices the other and no task sleeps through the
        // poll.
        waiting_.store(true);
        std::lock_guard lock(postMutex_);
        if (!posted_.empty()) {
            timeoutMs = 0;
        }
    }
    int n = ::poll(fds.data(), fds.size(), timeoutMs);
    waiting_.store(false);
    // A timeout and a failure such as EINTR end the same way; the callers work out afresh whether
    // to wait again.
    if (n <= 0) {
        return;
    }
    if (fds[0].revents != 0) {
        // Reading sets the counter back to 0, however many posts added to it. Left unread, it
        // would make later polls return at once.
        uint64_t count;
        [[maybe_unused]] ssize_t r = ::read(wakeFd_.get(), &count, sizeof count);
    }
    for (size_t i = 1; i < fds.size(); ++i) {
        if (fds[i].revents == 0) {
            continue;
        }
        FdWatch* w = snapshot[i - 1];
        // A handler before this one may have removed the watch.
        if (std::find(watches_.begin(), watches_.end(), w) == watches_.end()) {
            continue;
        }
        // Copied because the handler may destroy its own watch, and the function stored in it,
        // while running.
        auto ready = w->ready_;
        short revents = fds[i].revents;
        runGuarded([&] { ready(revents); });
    }
}

void EventLoop::fireDueTimers() {
    // One reading of the clock decides the whole round, so a slow tick does not pull further
    // timers into it.
    const SteadyTime now = clock_.now();
    std::vector<Timer*> due;
    for (Timer* t : timers_) {
        if (t->running() && t->due_ <= now) {
            due.push_back(t);
        }
    }
    // Timers due at the same moment keep the order they were added in.
    std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) { return a->due_ < b->due_; });
    for (Timer* t : due) {
        // An earlier tick may have stopped, restarted or destroyed it.
        if (std::find(timers_.begin(), timers_.end(), t) == timers_.end() || !t->running() || t->due_ > now) {
            continue;
        }
        // Counted from now, not from the old due time: a 100 ms timer due at 1000 but reached at
        // 1250 is next due at 1350, and missed ticks are not made up. Set before the tick, so the
        // tick can change it and a nested pump does not fire it again straight away.
        t->due_ = now + std::chrono::milliseconds(t->intervalMs_);
        auto tick = t->tick_;  // the timer may be destroyed inside its own tick
        if (tick) {
            runGuarded(tick);
        }
    }
}

std::optional<SteadyTime> EventLoop::nextDue() const {
    std::optional<SteadyTime> next;
    for (Timer* t : timers_) {
        if (t->running() && (!next || t->due_ < *next)) {
            next = t->due_;
        }
    }
    return next;
}

int EventLoop::msUntilNextTimer() const {
    auto next = nextDue();
    if (!next) {
        return -1;
    }
    auto wait = *next - clock_.now();
    if (wait <= std::chrono::steady_clock::duration::zero()) {
        return 0;
    }
    // Rounded up, since 0.4 ms cut down to 0 would make the loop spin until the timer is due. The
    // cap of a day keeps the value within an int.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return static_cast<int>(std::min<long long>(ms, 24LL * 3600 * 1000));
}

void EventLoop::pumpPending() {
    runPosted();
    pollWatches(0);
    fireDueTimers();
}

int EventLoop::exec() {
    // A quit() made before exec() is forgotten here.
    quit_ = false;
    while (!quit_) {
        runPosted();
        fireDueTimers();
        if (quit_) {
            break;
        }
        bool havePosted;
        {
            std::lock_guard lock(postMutex_);
            havePosted = !posted_.empty();
        }
        int timeout = havePosted ? 0 : msUntilNextTimer();
        if (clock_.isManual()) {
            pollWatches(0);
            if (quit_ || havePosted) {
                continue;
            }
            // Without a running timer, a descriptor, a post or a quit can still end the wait, but
            // with no watches either the loop gives up.
            if (timeout < 0) {
                if (watches_.empty()) {
                    break;  // nothing can ever happen again
                }
                pollWatches(-1);
            } else {
                advance(std::chrono::milliseconds(timeout));
            }
            continue;
        }
        pollWatches(timeout);
    }
    return quitCode_;
}

void EventLoop::quit(int code) {
    quit_ = true;
    quitCode_ = code;
    // Written whether or not the loop waits, so the next poll returns at once.
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_.get(), &one, sizeof one);
}

void EventLoop::advance(std::chrono::steady_clock::duration d) {
    auto* manual = dynamic_cast<ManualClock*>(&clock_);
    if (manual == nullptr) {
        throw std::logic_error("EventLoop::advance needs a manual clock");
    }
    const SteadyTime target = manual->now() + d;
    while (true) {
        // Looked up again each round because ticks may start, stop or move timers. With timers of
        // 100 and 250 ms, advance(300 ms) stops at 100, 200, 250 and 300.
        auto next = nextDue();
        if (!next || *next > target) {
            break;
        }
        if (*next > manual->now()) {
            manual->advance(*next - manual->now());
        }
        pumpPending();
    }
    if (target > manual->now()) {
        manual->advance(target - manual->now());
    }
    // Tasks and ready watches get a turn even when no timer fell due.
    pumpPending();
}

bool EventLoop::waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    // Measured in real time even under a manual clock, which would not reach the deadline by
    // itself.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        pumpPending();
        if (done()) {
            return true;
        }
        auto remaining =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0) {
            return false;
        }
        // Waits are cut to 50 ms so that `done` is asked again even if no event arrives. With 120
        // ms left and a timer due in 30, a real clock waits 30.
        int wait = static_cast<int>(std::min<long long>(remaining.count(), 50));
        if (!clock_.isManual()) {
            int next = msUntilNextTimer();
            if (next >= 0 && next < wait) {
                wait = next;
            }
        }
        pollWatches(wait);
    }
}

void EventLoop::addTimer(Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) {
        timers_.push_back(t);
    }
}

void EventLoop::removeTimer(Timer* t) noexcept {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
}

void EventLoop::addWatch(FdWatch* w) {
    watches_.push_back(w);
}

void EventLoop::removeWatch(FdWatch* w) noexcept {
    watches_.erase(std::remove(watches_.begin(), watches_.end(), w), watches_.end());
}

}  // namespace event
