/*
 * Creates a libmpv engine on first demand and keeps what is needed to create it again. start()
 * builds the engine, runs the player's set-up, then hands over the view size and the callbacks.
 */
#include "platform/media/MpvEngineSlot.h"

#include <utility>

#include "platform/media/MpvFailure.h"
#include "platform/mpv/Error.h"

namespace media {

MpvEngineSlot::MpvEngineSlot(event::EventLoop& loop, std::string audioOutput, MpvEngine::Options options,
                             const char* source, std::function<void(const mpv::Event&)> onEvent,
                             std::function<void()> onFrame)
    : loop_(loop),
      audioOutput_(std::move(audioOutput)),
      options_(std::move(options)),
      source_(source),
      onEvent_(std::move(onEvent)),
      onFrame_(std::move(onFrame)) {}

MpvEngineSlot::~MpvEngineSlot() = default;

MpvEngine& MpvEngineSlot::start(const SetUp& setUp) {
    if (!engine_) {
        try {
            engine_ = std::make_unique<MpvEngine>(loop_, audioOutput_, options_);
            if (setUp) {
                setUp(engine_->handle());
            }
        } catch (const mpv::Error& e) {
            // A half set-up engine is dropped, so the next start() tries again from the beginning.
            engine_.reset();
            rethrowMpv(source_, e);
        }
        engine_->setViewSize(viewSize_);
        // Copied, not moved, so that an engine started after reset() gets the same callbacks.
        engine_->onEvent = onEvent_;
        engine_->onFrame = onFrame_;
    }
    return *engine_;
}

void MpvEngineSlot::setViewSize(ui::Size size) {
    // Kept even when an engine runs, for the one that may follow it.
    viewSize_ = size;
    if (engine_) {
        engine_->setViewSize(size);
    }
}

}  // namespace media
