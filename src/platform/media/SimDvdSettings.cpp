// The menus, the sound, the disc and the settings of the simulated DVD.
#include "platform/media/SimDvdPlayer.h"
#include "platform/media/TimeCode.h"
#include "platform/ui/Desktop.h"

namespace media {

// Showing a menu leaves the domain as it is; a script that wants the menu's domain calls
// enterDomain() itself.
void SimDvdPlayer::showMenu(int32_t menu) {
    verb("showMenu", text(menu));
}

void SimDvdPlayer::resume() {
    verb("resume");
}

void SimDvdPlayer::selectUp() {
    verb("selectUp");
}

void SimDvdPlayer::selectDown() {
    verb("selectDown");
}

void SimDvdPlayer::selectLeft() {
    verb("selectLeft");
}

void SimDvdPlayer::selectRight() {
    verb("selectRight");
}

void SimDvdPlayer::activate() {
    verb("activate");
}

int32_t SimDvdPlayer::currentDomain() {
    query("currentDomain");
    return domain_;
}

int32_t SimDvdPlayer::playState() {
    query("playState");
    return state_;
}

int32_t SimDvdPlayer::volume() {
    query("volume");
    return volume_;
}

void SimDvdPlayer::setVolume(int32_t centibels) {
    verb("setVolume", text(centibels));
    // Both limits are accepted. A value outside them is already in calls, but volume_ keeps its
    // old value.
    if (centibels < -10000 || centibels > 0) {
        refuse("a volume outside -10000..0");
    }
    volume_ = centibels;
}

bool SimDvdPlayer::mute() {
    query("mute");
    return mute_;
}

void SimDvdPlayer::setMute(bool on) {
    verb("setMute", text(on));
    mute_ = on;
}

std::string SimDvdPlayer::directory() {
    query("directory");
    return directory_;
}

void SimDvdPlayer::setDirectory(const std::string& root) {
    verb("setDirectory", root);
    directory_ = root;
}

std::string SimDvdPlayer::id() {
    query("id");
    // A scripted refusal of "id" is thrown first, so it decides the message even when the disc is
    // out.
    if (!discIn) {
        refuse("id without a disc");
    }
    return discId;
}

std::string SimDvdPlayer::timeCodeText(int32_t timeCode) {
    query("timeCodeText");
    // The qualification is needed: unqualified, the name would find this member and call itself
    // without end.
    return media::timeCodeText(timeCode);
}

void SimDvdPlayer::eject() {
    // A refused eject throws here, so the disc stays in and the title goes on playing.
    verb("eject");
    removeDisc();
}

void SimDvdPlayer::setOwnMouse(bool on) {
    verb("setOwnMouse", text(on));
    ownMouse_ = on;
}

// Read both by stop() and by startTitle(), so turning it on after a stop still makes the next
// play() begin at 0.
void SimDvdPlayer::setResetOnStop(bool on) {
    verb("setResetOnStop", text(on));
    resetOnStop_ = on;
}

void SimDvdPlayer::setWindowless(bool on) {
    verb("setWindowless", text(on));
    windowless_ = on;
}

void SimDvdPlayer::setDisableScreenSaver(bool on) {
    verb("setDisableScreenSaver", text(on));
    screenSaverDisabled_ = on;
    // The flag is kept even when there is no desktop to pass it to.
    if (ui::Desktop* desktop = ui::desktop()) {
        desktop->setScreenSaverInhibited(on);
    }
}

}  // namespace media
