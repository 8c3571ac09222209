#include "players/video/MediaPlayer.h"

#include "platform/media/Media.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Canvas.h"

namespace players {

MediaPlayer::MediaPlayer(ui::Form& parent, event::EventLoop& loop, std::unique_ptr<media::VideoPlayer> player)
    : ui::Control(parent), player_(player ? std::move(player) : media::system().makeVideoPlayer(loop)) {
    setAutoRedraw(false);
    setBackColor(ui::Color::black());
    player_->onFrame = [this] { invalidate(); };
}

MediaPlayer::~MediaPlayer() {
    player_->onFrame = nullptr;
}

void MediaPlayer::paint(ui::Canvas& canvas) {
    const ui::Image* frame = player_->frame();
    if (frame == nullptr || frame->empty()) {
        canvas.fillRect(localRect(), ui::Color::black());
        return;
    }
    if (frame->size() == size()) {
        canvas.blit(*frame, {0, 0, frame->width(), frame->height()}, {0, 0});
        return;
    }
    // A frame of the size before a resize, until the next one comes.
    canvas.fillRect(localRect(), ui::Color::black());
    canvas.stretchBlit(*frame, {0, 0, frame->width(), frame->height()}, localRect(),
                       ui::StretchMode::Halftone);
}

void MediaPlayer::resized() {
    player_->setViewSize(size());
}

}  // namespace players
