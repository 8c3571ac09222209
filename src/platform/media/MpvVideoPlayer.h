#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/MpvEngineSlot.h"
#include "platform/media/VideoPlayer.h"

namespace media {

// The video-file player on libmpv. The engine starts with the first file,
// so a screen that never plays costs no player. stop() pauses and keeps
// the file open where it stopped; a file that played to its end is closed
// (libmpv's end of file) and play() opens it again from its start.
class MpvVideoPlayer final : public VideoPlayer {
public:
    // `audioOutput` as MpvMediaSystem::Options has it.
    MpvVideoPlayer(event::EventLoop& loop, std::string audioOutput);
    ~MpvVideoPlayer() override;

    void setViewSize(ui::Size size) override;
    const ui::Image* frame() const override;

    void setFileName(const std::string& path) override;
    std::string fileName() const override { return fileName_; }
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double duration() const override { return loaded_ ? duration_ : 0; }
    void play() override;
    void pause() override;
    void stop() override;
    int32_t playState() const override { return state_; }

    // The engine, once a file has been opened (for the benchmarks' counts).
    MpvEngine* engine() noexcept { return engine_.get(); }

private:
    MpvEngine& startEngine();
    void open();
    void seek(double seconds);
    void take(const mpv::Event& e);

    MpvEngineSlot engine_;
    std::string fileName_;
    int64_t entry_ = 0;    // libmpv's play-list entry of the open file; 0 none
    int64_t started_ = 0;  // the entry libmpv last started opening
    bool loaded_ = false;
    double duration_ = 0;
    mutable double lastPosition_ = 0;
    std::optional<double> pendingPosition_;
    std::optional<double> seekingTo_;  // until the seek has its frame
    int32_t state_ = Stopped;
};

}  // namespace media
