#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/media/VideoSurface.h"

namespace media {

// The video-file player: one file at a time. Every failing call throws
// runtime::Error, as the control it stands for raises one.
class VideoPlayer : public VideoSurface {
public:
    enum State : int32_t { Stopped = 0, Paused = 1, Playing = 2 };

    // Opens the file (stopped until play()); a position set straight after
    // applies once the file has loaded.
    virtual void setFileName(const std::string& path) = 0;
    virtual std::string fileName() const = 0;
    // Seconds from the start; a set is clamped to 0..duration(). After
    // stop() it keeps the position where playback stopped.
    virtual double currentPosition() const = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    // Seconds; 0 until the file has loaded.
    virtual double duration() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual int32_t playState() const = 0;

    // Called on the loop when the file played to its natural end (not
    // after stop() or a new setFileName()).
    std::function<void()> onEndOfStream;
};

}  // namespace media
