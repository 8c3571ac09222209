// The one place the control reaches the media system.
#include "players/dvd/DVD_default.h"

#include "platform/media/Media.h"

namespace players {

std::unique_ptr<media::DvdPlayer> defaultDvdPlayer(event::EventLoop& loop) {
    return media::system().makeDvdPlayer(loop);
}

}  // namespace players
