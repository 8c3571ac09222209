#pragma once

#include <memory>

#include "platform/media/DvdPlayer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/runtime/Installed.h"

namespace event {
class EventLoop;
}

namespace media {

// Makes the players; libmpv unless another system is installed.
class MediaSystem {
public:
    virtual ~MediaSystem() = default;
    // A player whose callbacks and frames run on `loop`.
    virtual std::unique_ptr<VideoPlayer> makeVideoPlayer(event::EventLoop& loop) = 0;
    virtual std::unique_ptr<DvdPlayer> makeDvdPlayer(event::EventLoop& loop) = 0;
};

MediaSystem& system();
void setSystem(MediaSystem* system);
using ScopedSystem = runtime::Installed<MediaSystem>::Scope;

}  // namespace media
