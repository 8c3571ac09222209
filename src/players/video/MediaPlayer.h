#pragma once

#include <memory>

#include "platform/ui/Control.h"

namespace event {
class EventLoop;
}
namespace media {
class VideoPlayer;
}

namespace players {

// The video-file control (MediaPlayer1): the player's frames painted over
// its rectangle, the player reached through player().
class MediaPlayer : public ui::Control {
public:
    // Takes the player (made by media::system() when none is given).
    MediaPlayer(ui::Form& parent, event::EventLoop& loop,
                std::unique_ptr<media::VideoPlayer> player = nullptr);
    ~MediaPlayer() override;

    media::VideoPlayer& player() noexcept { return *player_; }

protected:
    void paint(ui::Canvas& canvas) override;
    void resized() override;

private:
    std::unique_ptr<media::VideoPlayer> player_;
};

}  // namespace players
