#pragma once

#include <functional>

#include "platform/media/Media.h"
#include "platform/media/SimDvdPlayer.h"
#include "platform/media/SimVideoPlayer.h"

namespace media {

// The simulated players as a media system: for a front end without libmpv
// (DRIVOLANTIX_MEDIA=simulated) and for tests that script each player as
// it is made.
class SimMediaSystem final : public MediaSystem {
public:
    std::unique_ptr<VideoPlayer> makeVideoPlayer(event::EventLoop& loop) override;
    std::unique_ptr<DvdPlayer> makeDvdPlayer(event::EventLoop& loop) override;

    // Called with each player made, before it is handed out.
    std::function<void(SimVideoPlayer&)> onVideoPlayer;
    std::function<void(SimDvdPlayer&)> onDvdPlayer;
};

// The environment variable that makes the front end's players simulated
// ones: "simulated"; anything else leaves libmpv.
inline constexpr const char* kMediaVariable = "DRIVOLANTIX_MEDIA";

// A simulated media system when the environment asks for one, else nullptr.
std::unique_ptr<SimMediaSystem> simulatedMediaFromEnvironment();

}  // namespace media
