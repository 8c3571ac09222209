#pragma once

#include <string>

#include "platform/media/Media.h"

namespace media {

// The players on libmpv: frames through its software renderer, sound
// through its audio output.
class MpvMediaSystem final : public MediaSystem {
public:
    struct Options {
        // libmpv's audio output ("null" for tests); empty: libmpv's choice.
        std::string audioOutput;
    };

    MpvMediaSystem() = default;
    explicit MpvMediaSystem(Options options) : options_(std::move(options)) {}

    std::unique_ptr<VideoPlayer> makeVideoPlayer(event::EventLoop& loop) override;
    std::unique_ptr<DvdPlayer> makeDvdPlayer(event::EventLoop& loop) override;

    const Options& options() const noexcept { return options_; }

private:
    Options options_;
};

// The environment variable naming the players' audio output
// (DRIVOLANTIX_AO=null in the tests of the whole program).
inline constexpr const char* kAudioOutputVariable = "DRIVOLANTIX_AO";

// Options with the audio output the environment names.
MpvMediaSystem::Options mpvOptionsFromEnvironment();

}  // namespace media
