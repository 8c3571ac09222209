// Stand-in for the DVD control until its own implementation comes: every
// member goes straight to the inner player.
#include <exception>

#include "platform/media/DvdPlayer.h"
#include "platform/media/Media.h"
#include "platform/ui/Canvas.h"
#include "players/dvd/DVD.h"

namespace players {

DVD::DVD(ui::Form& parent, event::EventLoop& loop, std::unique_ptr<media::DvdPlayer> inner)
    : ui::Control(parent), loop_(loop), DVD_(inner ? std::move(inner) : media::system().makeDvdPlayer(loop)) {
    DVD_->onNotify = [this](int32_t code, int32_t p1) { onNotify(code, p1); };
}

DVD::~DVD() {
    DVD_->onNotify = nullptr;
}

void DVD::setVolume(int32_t Vol) {
    DVD_->setVolume(Vol * 100 - 10000);
}
int32_t DVD::volumedown() {
    return 0;
}
int32_t DVD::volumeup() {
    return 0;
}
void DVD::incvolume(int32_t inc) {
    DVDVolumeStep = inc * 100;
}
int32_t DVD::Volume() {
    return GetVolumePercent();
}
void DVD::disablemouse(bool m) {
    DVD_->setOwnMouse(m);
}
void DVD::setdirectory(const std::string& dir) {
    DVD_->setDirectory(dir);
}
bool DVD::Mute() {
    return DVD_->mute();
}
void DVD::setMute(bool m) {
    DVD_->setMute(m);
}
std::string DVD::directory() {
    return DVD_->directory();
}
bool DVD::ffwd() {
    FastPlay = !FastPlay;
    DVD_->playForwards(FastPlay ? 3.0 : 1.0);
    return FastPlay;
}
bool DVD::rwnd() {
    FastPlay = !FastPlay;
    FastPlay ? DVD_->playBackwards(3.0) : DVD_->playForwards(1.0);
    return FastPlay;
}
void DVD::eject() {
    DVD_->eject();
}
void DVD::nextchapter() {
    DVD_->nextChapter();
}
void DVD::prevchapter() {
    DVD_->previousChapter();
}
void DVD::menu(int16_t m) {
    DVD_->showMenu(m);
}
void DVD::uparrow() {
    DVD_->selectUp();
}
void DVD::downarrow() {
    DVD_->selectDown();
}
void DVD::leftarrow() {
    DVD_->selectLeft();
}
void DVD::rightarrow() {
    DVD_->selectRight();
}
void DVD::enterbutton() {
    DVD_->activate();
}
int16_t DVD::Play() {
    if (!IsDVD) {
        return 0;
    }
    try {
        if (FastPlay) {
            ffwd();
            DVD_->play();
        } else {
            DVD_->play();
            DVD_->setDisableScreenSaver(true);
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
void DVD::stopdvd() {
    if (DVDStop) {
        DVDStop(true);
    }
    DVD_->stop();
}
void DVD::pause() {
    DVD_->pause();
}
void DVD::setdvd(bool isdvd) {
    IsDVD = isdvd;
}
std::string DVD::id() {
    return DVD_->id();
}
void DVD::setwnd(int32_t wnd, int32_t e) {
    NotifyWindow = wnd;
    NotifyMessage = e;
}
int16_t DVD::state() {
    return int16_t(DVD_->playState());
}
void DVD::renderit() {
    fit();
}
int32_t DVD::GetCurrentDomain() {
    return DVD_->currentDomain();
}
bool DVD::CheckUOPValid(int32_t IUOP) {
    return DVD_->isUserOperationValid(IUOP);
}
void DVD::paint(ui::Canvas& canvas) {
    canvas.fillRect(localRect(), ui::Color::black());
}
void DVD::resized() {
    fit();
}
int32_t DVD::GetVolumePercent() {
    return (10000 + DVD_->volume()) / 100;
}
void DVD::fit() {
    DVD_->setViewSize(size());
}
void DVD::onNotify(int32_t code, int32_t p1) {
    if (code == media::DvdPlayer::DiscEjected) {
        IsDVD = false;
    }
    status(int16_t(code), std::to_string(p1));
}
void DVD::status(int16_t code, const std::string& text, bool /*postFirst*/) {
    if (DVDStatusCode) {
        DVDStatusCode(code, text);
    }
}

}  // namespace players
