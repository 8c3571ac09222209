/*
 * Makes the simulated players, passing each to its hook while this code still owns it, so a script
 * is in place before the caller's first call.
 */
#include "platform/media/SimMedia.h"

#include <cstdlib>
#include <string_view>

namespace media {

std::unique_ptr<VideoPlayer> SimMediaSystem::makeVideoPlayer(event::EventLoop& loop) {
    auto player = std::make_unique<SimVideoPlayer>(loop);
    if (onVideoPlayer) {
        onVideoPlayer(*player);
    }
    return player;
}

std::unique_ptr<DvdPlayer> SimMediaSystem::makeDvdPlayer(event::EventLoop& loop) {
    auto player = std::make_unique<SimDvdPlayer>(loop);
    if (onDvdPlayer) {
        onDvdPlayer(*player);
    }
    return player;
}

std::unique_ptr<SimMediaSystem> simulatedMediaFromEnvironment() {
    const char* choice = std::getenv(kMediaVariable);
    // The null test must come first, as a string_view cannot be built from a null pointer. The
    // match is exact, including case.
    if (choice == nullptr || std::string_view(choice) != "simulated") {
        return nullptr;
    }
    return std::make_unique<SimMediaSystem>();
}

}  // namespace media
