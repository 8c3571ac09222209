#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/event/Clock.h"
#include "platform/media/DvdPlayer.h"

namespace event {
class DeferredCall;
class EventLoop;
class Timer;
}  // namespace event

namespace media {

// A scripted DVD on the loop's clock, for tests and for running without
// libmpv. play() starts the title (domain 4) with its title and chapter
// notices; while it plays, a one-second tick moves the position by the
// rate, sends the time and each chapter start, and stops at the title's
// end (domain 5, playback stopped). Notices go through the loop, as a real
// navigator's do. Menus are accepted and only recorded. The screen-saver
// inhibit is recorded and handed to the desktop, as the real one does.
class SimDvdPlayer final : public DvdPlayer {
public:
    explicit SimDvdPlayer(event::EventLoop& loop);
    ~SimDvdPlayer() override;

    // The script: the disc's title and where its chapters start (seconds,
    // the first at 0).
    int32_t titleNumber = 1;
    double titleDuration = 180;
    std::vector<double> chapterStarts = {0, 60, 120};
    std::string discId = "SIMDVD";
    bool discIn = true;
    // Operations that fail (runtime::Error) by name: every verb below by
    // its name ("play", "showMenu", "setVolume", ...) and the queries
    // "volume", "mute", "directory", "id", "playState", "currentDomain",
    // "isUserOperationValid", "timeCodeText".
    std::set<std::string> refused;
    // The validity of a user operation, where the script fixes it.
    std::map<int32_t, bool> userOperationValid;
    // Every verb asked (not the queries), refused ones too, in order:
    // "play", "playForwards 3", "showMenu 3", "setVolume -5000", ...
    std::vector<std::string> calls;

    // Scripted events: a disc put in (notice 281) or taken out (playback
    // stops, notice 280); a domain entered (a menu, say: notice 257); any
    // notice or relay as the navigator would send it.
    void insertDisc();
    void removeDisc();
    void enterDomain(int32_t domain);
    void notify(int32_t code, int32_t p1);
    void sendPauseOn(bool enabled);
    void sendStop(bool enabled);

    double position() const;
    double rate() const noexcept { return rate_; }
    int32_t chapter() const;
    bool ownMouse() const noexcept { return ownMouse_; }
    bool resetOnStop() const noexcept { return resetOnStop_; }
    bool windowless() const noexcept { return windowless_; }
    bool screenSaverDisabled() const noexcept { return screenSaverDisabled_; }

    void setViewSize(ui::Size size) override;
    const ui::Image* frame() const override { return frame_ ? &*frame_ : nullptr; }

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
    int32_t currentDomain() override;
    int32_t playState() override;
    int32_t volume() override;
    void setVolume(int32_t centibels) override;
    bool mute() override;
    void setMute(bool on) override;
    std::string directory() override;
    void setDirectory(const std::string& root) override;
    std::string id() override;
    std::string timeCodeText(int32_t timeCode) override;
    void eject() override;
    void setOwnMouse(bool on) override;
    void setResetOnStop(bool on) override;
    void setWindowless(bool on) override;
    void setDisableScreenSaver(bool on) override;

private:
    // Records the verb (with its argument) and fails it when refused.
    void verb(const std::string& name, const std::string& argument = {});
    void query(const std::string& name) const;
    [[noreturn]] static void refuse(const std::string& what);
    static std::string text(double v);
    bool titleOpen() const noexcept { return domain_ == Title; }
    void settle();
    void moveTo(double seconds);
    void startTitle();
    void endTitle();
    void tick();
    void showFrame();

    event::EventLoop& loop_;
    int32_t domain_ = Stop;
    int32_t state_ = Stopped;
    double base_ = 0;
    double rate_ = 1;
    event::SteadyTime since_{};
    double resumeAt_ = 0;
    int32_t lastChapter_ = 0;
    int32_t volume_ = 0;
    bool mute_ = false;
    std::string directory_ = "/dev/sr0";
    bool ownMouse_ = false;
    bool resetOnStop_ = false;
    bool windowless_ = false;
    bool screenSaverDisabled_ = false;
    ui::Size viewSize_;
    std::optional<ui::Image> frame_;
    std::unique_ptr<event::Timer> tick_;
    std::unique_ptr<event::DeferredCall> later_;
};

}  // namespace media
