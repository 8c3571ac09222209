#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/media/VideoSurface.h"

namespace media {

// The DVD navigator and its player, by operation. Every failing call
// throws runtime::Error; a caller that keeps defaults traps it.
class DvdPlayer : public VideoSurface {
public:
    // Domains and user operations as the navigator numbers them.
    enum Domain : int32_t { FirstPlay = 1, VideoManagerMenu = 2, TitleSetMenu = 3, Title = 4, Stop = 5 };
    enum UserOperation : int32_t { PreviousChapter = 6, NextChapter = 7 };
    // Notification codes of onNotify.
    enum Notify : int32_t {
        DomainChange = 257,  // p1: the new domain
        TitleChange = 258,   // p1: the title number
        ChapterStart = 259,  // p1: the chapter number
        PlaybackStopped = 274,
        DiscEjected = 280,
        DiscInserted = 281,
        CurrentTime = 282,  // p1: packed time code (timeCodeText)
    };
    // Play states of playState().
    enum State : int32_t { Stopped = 0, Paused = 1, Playing = 2 };

    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void playForwards(double rate) = 0;
    virtual void playBackwards(double rate) = 0;
    // Menus: show menu n; the navigator's resume-from-menu; moving the
    // menu selection and activating it.
    virtual void showMenu(int32_t menu) = 0;
    virtual void resume() = 0;
    virtual void selectUp() = 0;
    virtual void selectDown() = 0;
    virtual void selectLeft() = 0;
    virtual void selectRight() = 0;
    virtual void activate() = 0;
    virtual void nextChapter() = 0;
    virtual void previousChapter() = 0;
    virtual bool isUserOperationValid(int32_t operation) = 0;
    virtual int32_t currentDomain() = 0;
    virtual int32_t playState() = 0;
    // Hundredths of a decibel, -10000 (silent) to 0 (full); outside that
    // range the set is refused (throws) and the volume stays.
    virtual int32_t volume() = 0;
    virtual void setVolume(int32_t centibels) = 0;
    virtual bool mute() = 0;
    virtual void setMute(bool on) = 0;
    // The disc's root: a device ("/dev/sr0") or a folder holding VIDEO_TS.
    virtual std::string directory() = 0;
    virtual void setDirectory(const std::string& root) = 0;
    // The disc's identity as text.
    virtual std::string id() = 0;
    // A packed time code (hours, minutes, seconds, frames, a byte each
    // from the top) as "h:mm:ss".
    virtual std::string timeCodeText(int32_t timeCode) = 0;
    virtual void eject() = 0;
    // Whether the player handles the mouse itself.
    virtual void setOwnMouse(bool on) = 0;
    // Whether stop() returns to the disc's start (else it keeps the place).
    virtual void setResetOnStop(bool on) = 0;
    // Kept for the control's interface; has no effect on how frames come.
    virtual void setWindowless(bool on) = 0;
    // Keeps the screen saver off while true.
    virtual void setDisableScreenSaver(bool on) = 0;

    // Called on the loop: a navigator notification (code, first parameter),
    // pausing or stopping becoming allowed or not.
    std::function<void(int32_t code, int32_t p1)> onNotify;
    std::function<void(bool enabled)> onPauseOn;
    std::function<void(bool enabled)> onStop;
};

}  // namespace media
