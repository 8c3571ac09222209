// The DVD control's playing verbs and the disc menu's keys.
#include "platform/media/DvdPlayer.h"
#include "players/dvd/DVD.h"
#include "players/dvd/dvdtrap.h"

namespace players {

using dvdtrap::orDefault;
using dvdtrap::silently;

int16_t DVD::Play() {
    if (!IsDVD) {
        return 0;
    }
    return orDefault<int16_t>(0, [&]() -> int16_t {
        if (FastPlay) {
            // Back to normal speed; the reset flag and the screen saver stay.
            ffwd();
            DVD_->play();
        } else {
            DVD_->setResetOnStop(false);
            DVD_->play();
            DVD_->setDisableScreenSaver(true);
        }
        return 1;
    });
}

void DVD::stopdvd() {
    if (!IsDVD) {
        return;
    }
    silently([&] {
        if (DVDStop) {
            DVDStop(true);
        }
        DVD_->setResetOnStop(true);
        DVD_->stop();
        DVD_->setDisableScreenSaver(false);
    });
}

void DVD::pause() {
    if (!IsDVD) {
        return;
    }
    silently([&] {
        DVD_->setResetOnStop(false);
        DVD_->pause();
        DVD_->setDisableScreenSaver(false);
    });
}

// Each call alternates between three times the speed and normal speed;
// the way back is always forwards.
bool DVD::ffwd() {
    if (!IsDVD) {
        return false;
    }
    return orDefault(false, [&] {
        FastPlay = !FastPlay;
        DVD_->playForwards(FastPlay ? 3.0 : 1.0);
        return FastPlay;
    });
}

bool DVD::rwnd() {
    if (!IsDVD) {
        return false;
    }
    return orDefault(false, [&] {
        FastPlay = !FastPlay;
        if (FastPlay) {
            DVD_->playBackwards(3.0);
        } else {
            DVD_->playForwards(1.0);
        }
        return FastPlay;
    });
}

void DVD::nextchapter() {
    if (IsDVD) {
        silently([&] {
            if (DVD_->isUserOperationValid(media::DvdPlayer::NextChapter)) {
                DVD_->nextChapter();
            }
        });
    }
}

void DVD::prevchapter() {
    if (IsDVD) {
        silently([&] {
            if (DVD_->isUserOperationValid(media::DvdPlayer::PreviousChapter)) {
                DVD_->previousChapter();
            }
        });
    }
}

void DVD::menu(int16_t m) {
    if (IsDVD) {
        silently([&] {
            if (m != 0) {
                DVD_->showMenu(m);
            } else {
                DVD_->resume();
            }
        });
    }
}

void DVD::uparrow() {
    if (IsDVD) {
        silently([&] { DVD_->selectUp(); });
    }
}

void DVD::downarrow() {
    if (IsDVD) {
        silently([&] { DVD_->selectDown(); });
    }
}

void DVD::leftarrow() {
    if (IsDVD) {
        silently([&] { DVD_->selectLeft(); });
    }
}

void DVD::rightarrow() {
    if (IsDVD) {
        silently([&] { DVD_->selectRight(); });
    }
}

void DVD::enterbutton() {
    if (IsDVD) {
        silently([&] { DVD_->activate(); });
    }
}

}  // namespace players
