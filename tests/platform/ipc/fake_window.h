#pragma once

#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/ipc/Endpoint.h"

namespace testsupport {

// An endpoint served by a loop on a thread of its own, as another program's
// window would be: it records every message and answers with `answer`.
class FakeWindow {
public:
    using Answer = std::function<int32_t(const ipc::Message&)>;

    explicit FakeWindow(Answer answer = {}, std::string className = "Winamp v1.x")
        : answer_(std::move(answer)) {
        std::promise<void> ready;
        auto started = ready.get_future();
        thread_ = std::thread([this, className, &ready] {
            event::EventLoop loop;
            try {
                ipc::Endpoint endpoint(loop, className, [this](const ipc::Message& m) {
                    {
                        std::lock_guard lock(mutex_);
                        messages_.push_back(m);
                    }
                    return answer_ ? answer_(m) : 0;
                });
                loop_ = &loop;
                ready.set_value();
                loop.exec();
                loop_ = nullptr;
            } catch (...) {
                ready.set_exception(std::current_exception());
            }
        });
        try {
            started.get();
        } catch (...) {
            thread_.join();
            throw;
        }
    }

    ~FakeWindow() { close(); }

    // Takes the window down and waits until it has gone.
    void close() {
        if (!thread_.joinable()) {
            return;
        }
        loop_->post([loop = loop_] { loop->quit(); });
        thread_.join();
    }

    std::vector<ipc::Message> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    void clearMessages() {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

private:
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<ipc::Message> messages_;
    event::EventLoop* loop_ = nullptr;
    std::thread thread_;
};

// Sets an environment variable for one scope.
struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    const char* name_;
};

}  // namespace testsupport
