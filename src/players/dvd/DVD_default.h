#pragma once

#include <memory>

namespace event {
class EventLoop;
}
namespace media {
class DvdPlayer;
}

namespace players {

// The system's DVD player, for a control given none.
std::unique_ptr<media::DvdPlayer> defaultDvdPlayer(event::EventLoop& loop);

}  // namespace players
