#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/event/DeferredCall.h"
#include "platform/mpv/Handle.h"
#include "platform/mpv/RenderContext.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace event {
class EventLoop;
class Timer;
}  // namespace event

namespace media {

// One libmpv player that draws into an image of ours. libmpv runs on its
// own threads; its wakeups and frame updates only post to the loop, and
// its events are taken and its frames rendered on the loop's thread.
class MpvEngine {
public:
    using Options = std::vector<std::pair<std::string, std::string>>;

    // `options` come on top of the quiet engine's own; an empty
    // `audioOutput` leaves libmpv's choice. Throws mpv::Error.
    MpvEngine(event::EventLoop& loop, const std::string& audioOutput, const Options& options);
    ~MpvEngine();
    MpvEngine(const MpvEngine&) = delete;
    MpvEngine& operator=(const MpvEngine&) = delete;

    mpv::Handle& handle() noexcept { return mpv_; }

    // Each event, on the loop; it may destroy the engine.
    std::function<void(const mpv::Event&)> onEvent;
    // After a frame was rendered into frame(), on the loop; it may destroy the engine.
    std::function<void()> onFrame;

    // The size frames are drawn at; the current frame is drawn again at it.
    void setViewSize(ui::Size size);
    const ui::Image* frame() const noexcept { return frame_.empty() ? nullptr : &frame_; }
    // Frames rendered so far.
    int64_t framesRendered() const noexcept { return rendered_; }

private:
    struct Scratch;

    void takeEvents();
    // libmpv's update: a waiting frame is rendered at once and shown when it is due.
    void frameUpdate();
    // Renders the current frame into the scratch buffer.
    bool renderScratch();
    // Shows the rendered frame: into frame(), then onFrame.
    void show();

    event::EventLoop& loop_;
    std::unique_ptr<event::Timer> due_;
    // Declared before the player so that they outlive its callbacks.
    event::DeferredCall later_;
    std::atomic<bool> eventsPosted_{false};
    std::atomic<bool> framePosted_{false};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    mpv::Handle mpv_;
    std::unique_ptr<mpv::RenderContext> render_;
    ui::Size size_;
    ui::Image frame_;
    std::unique_ptr<Scratch> scratch_;
    bool pending_ = false;  // the scratch holds a frame not shown yet
    int64_t rendered_ = 0;
};

}  // namespace media
