// Stand-in for the media layer until its own implementation comes: the
// installed system, else players that play nothing.
#include <string>

#include "platform/media/Media.h"

namespace media {

namespace {

// Keeps just the file name, so fileName() gives back what setFileName() took. Playing changes
// nothing: the position and duration stay 0 and the state stays Stopped.
class SilentVideo final : public VideoPlayer {
public:
    void setViewSize(ui::Size) override {}
    // There is never a picture, so whoever draws this player must accept a null frame.
    const ui::Image* frame() const override { return nullptr; }
    void setFileName(const std::string& path) override { file_ = path; }
    std::string fileName() const override { return file_; }
    double currentPosition() const override { return 0; }
    void setCurrentPosition(double) override {}
    double duration() const override { return 0; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    int32_t playState() const override { return Stopped; }

private:
    std::string file_;
};

// Commands do nothing and do not throw, and no callback is ever raised, so code that waits for a
// notification gets none. Settings are not kept either: after setVolume(-500), volume() still
// gives 0.
class SilentDvd final : public DvdPlayer {
public:
    void setViewSize(ui::Size) override {}
    const ui::Image* frame() const override { return nullptr; }
    void play() override {}
    void pause() override {}
    void stop() override {}
    void playForwards(double) override {}
    void playBackwards(double) override {}
    void showMenu(int32_t) override {}
    void resume() override {}
    void selectUp() override {}
    void selectDown() override {}
    void selectLeft() override {}
    void selectRight() override {}
    void activate() override {}
    void nextChapter() override {}
    void previousChapter() override {}
    bool isUserOperationValid(int32_t) override { return false; }
    // This is the domain Stop (5), not the play state Stopped (0) returned below.
    int32_t currentDomain() override { return Stop; }
    int32_t playState() override { return Stopped; }
    // On this scale 0 is full volume, not silence.
    int32_t volume() override { return 0; }
    void setVolume(int32_t) override {}
    bool mute() override { return false; }
    void setMute(bool) override {}
    std::string directory() override { return {}; }
    void setDirectory(const std::string&) override {}
    // The same text whatever the directory, so discs cannot be told apart by it.
    std::string id() override { return "0"; }
    std::string timeCodeText(int32_t) override { return {}; }
    void eject() override {}
    void setOwnMouse(bool) override {}
    void setResetOnStop(bool) override {}
    void setWindowless(bool) override {}
    void setDisableScreenSaver(bool) override {}
};

// Each call makes a new player that the caller owns; the loop is not used.
class SilentSystem final : public MediaSystem {
public:
    std::unique_ptr<VideoPlayer> makeVideoPlayer(event::EventLoop&) override {
        return std::make_unique<SilentVideo>();
    }
    std::unique_ptr<DvdPlayer> makeDvdPlayer(event::EventLoop&) override {
        return std::make_unique<SilentDvd>();
    }
};

}  // namespace

MediaSystem& system() {
    // Looked up at every call, so a system installed later takes over from the next call on, while
    // players already made stay as they are.
    if (MediaSystem* installed = runtime::Installed<MediaSystem>::get()) {
        return *installed;
    }
    // Built once, on first use, and shared by all callers; it holds no state.
    static SilentSystem silent;
    return silent;
}

// system() dereferences this pointer later, so the object must outlive its time as the installed
// system.
void setSystem(MediaSystem* system) {
    runtime::Installed<MediaSystem>::set(system);
}

}  // namespace media
