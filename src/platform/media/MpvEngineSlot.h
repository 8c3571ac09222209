#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/media/MpvEngine.h"

namespace media {

// The engine a libmpv player starts when it first needs one, and what the
// player keeps for it until then: the view size a screen set early, and
// where its events and frames go. The engine may end (a DVD's eject) and
// start again with the same.
class MpvEngineSlot {
public:
    // Sets a new engine up before it is used: its observed properties and
    // the player's own settings. Throws mpv::Error.
    using SetUp = std::function<void(mpv::Handle&)>;

    // `source` names the player in the errors it throws.
    MpvEngineSlot(event::EventLoop& loop, std::string audioOutput, MpvEngine::Options options,
                  const char* source, std::function<void(const mpv::Event&)> onEvent,
                  std::function<void()> onFrame);
    ~MpvEngineSlot();
    MpvEngineSlot(const MpvEngineSlot&) = delete;
    MpvEngineSlot& operator=(const MpvEngineSlot&) = delete;

    // The engine, started (and set up) if there is none; throws the
    // player's run-time error when libmpv fails, and then holds none.
    MpvEngine& start(const SetUp& setUp = {});
    // Ends the engine; start() makes a new one.
    void reset() noexcept { engine_.reset(); }

    explicit operator bool() const noexcept { return engine_ != nullptr; }
    MpvEngine* get() const noexcept { return engine_.get(); }
    MpvEngine* operator->() const noexcept { return engine_.get(); }

    // Kept for an engine to come, passed on to a running one.
    void setViewSize(ui::Size size);
    // The engine's last frame; none before it starts.
    const ui::Image* frame() const { return engine_ ? engine_->frame() : nullptr; }

private:
    event::EventLoop& loop_;
    std::string audioOutput_;
    MpvEngine::Options options_;
    const char* source_;
    std::function<void(const mpv::Event&)> onEvent_;
    std::function<void()> onFrame_;
    ui::Size viewSize_;
    std::unique_ptr<MpvEngine> engine_;
};

}  // namespace media
