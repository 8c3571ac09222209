/*
 * Two players without media behind them: a test reads calls to see what the movie screen asked
 * for, and sets fields or calls at() and end() to move playback along. State changes at once
 * inside each call, with no timer or thread. The screen owns the players, so a test holds plain
 * pointers to them, which are good only as long as that screen lives. A failing play() throws
 * before it is noted, so it leaves no entry and no change of state.
 */
#pragma once

// Scripted stand-ins for the video-file player and the DVD player: they
// keep their state, note every call and end a file when the test says so.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/media/DvdPlayer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/runtime/Error.h"

namespace testsupport::movie {

class FakeVideo final : public media::VideoPlayer {
public:
    std::vector<std::string> calls;
    // Lengths by path; any other file lasts ten minutes.
    std::map<std::string, double> durations;
    // The next play() fails as a player that cannot open the file does.
    bool failPlay = false;

    void setViewSize(ui::Size size) override { view = size; }
    const ui::Image* frame() const override { return nullptr; }
    // Opening rewinds and stops but doesn't start: play() has to follow.
    void setFileName(const std::string& path) override {
        calls.push_back("open " + path);
        file_ = path;
        position_ = 0;
        state_ = Stopped;
    }
    std::string fileName() const override { return file_; }
    double currentPosition() const override { return position_; }
    void setCurrentPosition(double seconds) override {
        // Notes the position asked for, cut to whole seconds, not the one reached: with a
        // ten-minute file, 700 is noted as "seek 700" and lands on 600.
        calls.push_back("seek " + std::to_string(int(seconds)));
        // std::clamp needs an upper bound not below the lower, so lengths in durations must not be
        // negative.
        position_ = std::clamp(seconds, 0.0, duration());
    }
    double duration() const override {
        auto it = durations.find(file_);
        // With no file open the length is 0, which also holds every seek at 0.
        return file_.empty() ? 0 : it != durations.end() ? it->second : 600;
    }
    void play() override {
        if (failPlay) {
            // Cleared before the throw, so a single failure is scripted and the next try succeeds.
            failPlay = false;
            throw runtime::Error(5, "Invalid procedure call or argument");
        }
        calls.push_back("play");
        state_ = Playing;
    }
    void pause() override {
        calls.push_back("pause");
        // A pause is noted in any state but takes effect only while playing; a stopped player
        // stays stopped.
        if (state_ == Playing) {
            state_ = Paused;
        }
    }
    void stop() override {
        calls.push_back("stop");
        // The position stays where it was; opening a file is what rewinds.
        state_ = Stopped;
    }
    int32_t playState() const override { return state_; }

    // Where playback stands, as a test moves it.
    void at(double seconds) { position_ = seconds; }
    // The file played to its end.
    void end() {
        // State and position are set before the callback, so a handler sees a finished file and
        // may open and play the next one without having it overwritten here.
        state_ = Stopped;
        position_ = duration();
        if (onEndOfStream) {
            onEndOfStream();
        }
    }

    ui::Size view;

private:
    std::string file_;
    double position_ = 0;
    int32_t state_ = Stopped;
};

// Keeps only play state and domain. The volume, mute, directory and mouse setters do nothing and
// leave no entry, so tests can't check them here.
class FakeDvd final : public media::DvdPlayer {
public:
    std::vector<std::string> calls;
    int32_t domain = Stop;
    int32_t state = Stopped;
    // The next play() fails, as without a disc or a decoder.
    bool failPlay = false;

    void setViewSize(ui::Size) override {}
    const ui::Image* frame() const override { return nullptr; }
    void play() override {
        // The flag is not cleared here, so play() goes on failing until the test resets it.
        if (failPlay) {
            throw runtime::Error(5, "no disc");
        }
        note("play");
        state = Playing;
        // Playing puts the disc in the title domain and stop() takes it out again; a pause leaves
        // the domain alone.
        domain = Title;
    }
    void pause() override {
        note("pause");
        state = Paused;
    }
    void stop() override {
        note("stop");
        state = Stopped;
        domain = Stop;
    }
    void playForwards(double rate) override { note("forwards " + std::to_string(int(rate))); }
    void playBackwards(double rate) override { note("backwards " + std::to_string(int(rate))); }
    void showMenu(int32_t menu) override { note("menu " + std::to_string(menu)); }
    void resume() override { note("resume"); }
    void selectUp() override { note("up"); }
    void selectDown() override { note("down"); }
    void selectLeft() override { note("left"); }
    void selectRight() override { note("right"); }
    void activate() override { note("activate"); }
    void nextChapter() override { note("next chapter"); }
    void previousChapter() override { note("previous chapter"); }
    // Chapter changes are thus never held back by the disc.
    bool isUserOperationValid(int32_t) override { return true; }
    int32_t currentDomain() override { return domain; }
    int32_t playState() override { return state; }
    int32_t volume() override { return 0; }
    void setVolume(int32_t) override {}
    bool mute() override { return false; }
    void setMute(bool) override {}
    std::string directory() override { return {}; }
    void setDirectory(const std::string&) override {}
    std::string id() override { return "0"; }
    std::string timeCodeText(int32_t) override { return {}; }
    void eject() override { note("eject"); }
    void setOwnMouse(bool) override {}
    void setResetOnStop(bool) override {}
    void setWindowless(bool) override {}
    // The argument disables the saver, so true is noted as "screen saver off".
    void setDisableScreenSaver(bool on) override { note(on ? "screen saver off" : "screen saver on"); }

private:
    void note(const std::string& call) { calls.push_back(call); }
};

}  // namespace testsupport::movie
