/*
 * Makes the libmpv video and DVD players, each with the audio output from the options, and reads
 * that output from the environment.
 */
#include "platform/media/MpvMedia.h"

#include <cstdlib>

#include "platform/media/MpvDvdPlayer.h"
#include "platform/media/MpvVideoPlayer.h"

namespace media {

std::unique_ptr<VideoPlayer> MpvMediaSystem::makeVideoPlayer(event::EventLoop& loop) {
    return std::make_unique<MpvVideoPlayer>(loop, options_.audioOutput);
}

std::unique_ptr<DvdPlayer> MpvMediaSystem::makeDvdPlayer(event::EventLoop& loop) {
    return std::make_unique<MpvDvdPlayer>(loop, options_.audioOutput);
}

MpvMediaSystem::Options mpvOptionsFromEnvironment() {
    MpvMediaSystem::Options options;
    // getenv() gives null for an unset variable, which must not be assigned to a string;
    // audioOutput then stays empty.
    if (const char* ao = std::getenv(kAudioOutputVariable); ao != nullptr) {
        options.audioOutput = ao;
    }
    return options;
}

}  // namespace media
