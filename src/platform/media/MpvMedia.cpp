#include "platform/media/MpvMedia.h"

#include <cstdlib>

#include "platform/runtime/Error.h"

namespace media {

std::unique_ptr<VideoPlayer> MpvMediaSystem::makeVideoPlayer(event::EventLoop& /*loop*/) {
    throw runtime::makeError(runtime::err::kCannotCreateObject, "MpvMediaSystem");
}

std::unique_ptr<DvdPlayer> MpvMediaSystem::makeDvdPlayer(event::EventLoop& /*loop*/) {
    throw runtime::makeError(runtime::err::kCannotCreateObject, "MpvMediaSystem");
}

MpvMediaSystem::Options mpvOptionsFromEnvironment() {
    MpvMediaSystem::Options options;
    if (const char* ao = std::getenv(kAudioOutputVariable); ao != nullptr) {
        options.audioOutput = ao;
    }
    return options;
}

}  // namespace media
