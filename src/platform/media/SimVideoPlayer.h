#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/event/Clock.h"
#include "platform/media/VideoPlayer.h"

namespace event {
class DeferredCall;
class EventLoop;
class Timer;
}  // namespace event

namespace media {

// A scripted video player on the loop's clock, for tests and for running
// without libmpv. A file loads on the loop's next turn; while it plays, the
// position moves with the clock and the end of stream comes at its
// duration, after which the file is closed as libmpv closes it. Frames are
// the colour bars of testPattern at the view size.
class SimVideoPlayer final : public VideoPlayer {
public:
    explicit SimVideoPlayer(event::EventLoop& loop);
    ~SimVideoPlayer() override;

    // The script. A file's length: its own, else defaultDuration.
    void setDuration(const std::string& path, double seconds) { durations_[path] = seconds; }
    double defaultDuration = 60;
    // Files whose open fails (runtime::Error "File not found").
    std::set<std::string> missingFiles;
    // Verbs that fail (runtime::Error) by name: "setFileName", "setCurrentPosition",
    // "play", "pause", "stop".
    std::set<std::string> refused;
    // Every verb asked, refused ones too, in order: "setFileName /v/a.avi",
    // "setCurrentPosition 12.5", "play", "pause", "stop".
    std::vector<std::string> calls;

    // The open file has loaded.
    bool loaded() const noexcept { return loaded_; }
    // Completes a load now rather than on the loop's next turn.
    void finishLoading();

    void setViewSize(ui::Size size) override;
    const ui::Image* frame() const override { return frame_ ? &*frame_ : nullptr; }

    void setFileName(const std::string& path) override;
    std::string fileName() const override { return fileName_; }
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double duration() const override { return loaded_ ? duration_ : 0; }
    void play() override;
    void pause() override;
    void stop() override;
    int32_t playState() const override { return state_; }

private:
    void record(const std::string& call, const std::string& verb);
    void open(const std::string& path);
    // Freezes the moving position into base_.
    void settle();
    void startClock();
    void armEnd();
    void reachedEnd();
    void showFrame();

    event::EventLoop& loop_;
    std::map<std::string, double> durations_;
    std::string fileName_;
    bool open_ = false;  // a file is open (loading or loaded)
    bool loaded_ = false;
    double duration_ = 0;
    double base_ = 0;  // the position when the clock last started or stopped
    event::SteadyTime since_{};
    std::optional<double> pendingPosition_;
    int32_t state_ = Stopped;
    bool playWhenLoaded_ = false;
    ui::Size viewSize_;
    std::optional<ui::Image> frame_;
    std::unique_ptr<event::Timer> end_;
    std::unique_ptr<event::DeferredCall> later_;
};

}  // namespace media
