#pragma once

#include <memory>
#include <string>

#include "platform/media/DvdPlayer.h"
#include "platform/media/MpvEngineSlot.h"

namespace event {
class DeferredCall;
class EventLoop;
class Timer;
}  // namespace event
namespace mpv {
struct Event;
}

namespace media {

class DiscWatch;

// The DVD player on libmpv's dvd:// (libdvdnav), which plays a disc's
// titles but none of its menus:
// - play() opens the longest title of the disc in directory(); the domain
//   is Title from then until stop() or the title's end, Stop otherwise,
//   never a menu's; the menu verbs fail;
// - the chapter skips are libmpv's chapter property, valid while a title
//   plays and, forward, while a chapter follows;
// - forward play at a rate is libmpv's speed; backward play is a seek
//   back every half second on the loop, paused in between, until the
//   title's start, where it plays on at 1x;
// - the volume in 1/100 dB is libmpv's volume, whose cube is the
//   amplitude: -10000 silences;
// - notices: title, chapter, domain and each second of time come from
//   libmpv's events and properties; a disc taken out or put in from the
//   drive watch (playback stops when the disc goes);
// - eject() ends the engine first: the kernel opens no tray that libmpv
//   still holds open.
// The engine starts with the first play().
class MpvDvdPlayer final : public DvdPlayer {
public:
    MpvDvdPlayer(event::EventLoop& loop, std::string audioOutput);
    ~MpvDvdPlayer() override;

    void setViewSize(ui::Size size) override;
    const ui::Image* frame() const override;

    void play() override;
    void pause() override;
    void stop() override;
    void playForwards(double rate) override;
    void playBackwards(double rate) override;
    void showMenu(int32_t menu) override;
    void resume() override;
    void selectUp() override;
    void selectDown() override;
    void selectLeft() override;
    void selectRight() override;
    void activate() override;
    void nextChapter() override;
    void previousChapter() override;
    bool isUserOperationValid(int32_t operation) override;
    int32_t currentDomain() override { return domain_; }
    int32_t playState() override { return state_; }
    int32_t volume() override { return volume_; }
    void setVolume(int32_t centibels) override;
    bool mute() override { return mute_; }
    void setMute(bool on) override;
    std::string directory() override;
    void setDirectory(const std::string& root) override;
    std::string id() override;
    std::string timeCodeText(int32_t timeCode) override;
    void eject() override;
    void setOwnMouse(bool on) override { ownMouse_ = on; }
    void setResetOnStop(bool on) override { resetOnStop_ = on; }
    void setWindowless(bool on) override { windowless_ = on; }
    void setDisableScreenSaver(bool on) override;

private:
    static constexpr const char* kSource = "MpvDvdPlayer";
    static constexpr uint64_t kObserveChapter = 1;
    static constexpr uint64_t kObserveChapters = 2;
    static constexpr uint64_t kObserveTime = 3;
    static double mpvVolume(int32_t centibels);

    MpvEngine& startEngine();
    void requireTitle(const char* verb) const;
    void skipChapter(int step);
    void endScan();
    void scanStep();
    double position() const;
    // The title has gone, by stop(), its end or a failure.
    void closeTitle();
    void take(const mpv::Event& e);
    void discChanged(bool inserted);
    void notify(int32_t code, int32_t p1);

    std::unique_ptr<DiscWatch> disc_;
    std::unique_ptr<event::Timer> scan_;
    std::unique_ptr<event::DeferredCall> later_;  // notices reach the owner through the loop
    MpvEngineSlot engine_;
    int64_t entry_ = 0;       // libmpv's play-list entry of the title; 0 none
    int64_t started_ = 0;     // the entry libmpv last started opening
    bool announced_ = false;  // the title's start was announced
    int32_t domain_ = Stop;
    int32_t state_ = Stopped;
    int64_t chapter_ = -1;  // libmpv's, from 0
    int64_t chapters_ = 0;
    int64_t lastSecond_ = -1;
    double framesPerSecond_ = 25;
    double resumeAt_ = 0;
    double scanRate_ = 0;  // backward play's rate; 0 when not scanning back
    double scanTo_ = 0;
    int32_t volume_ = 0;
    bool mute_ = false;
    bool ownMouse_ = false;
    bool resetOnStop_ = false;
    bool windowless_ = false;
};

}  // namespace media
