/*
 * Every logged request goes through call(), which appends its entry and then throws if the entry's
 * name is in failing; plain reads go through read(), which can throw too but leaves no entry. A
 * test scripts the answers through the public fields, then compares the log with what the control
 * should have asked for, in order. Of the setters, setVolume alone changes the field that its
 * getter reads; setMute and setDirectory leave muted and root as they were, so their effect shows
 * in the log only.
 */
#pragma once

// A DVD player that writes every call into a shared log, fails the calls
// it is told to fail and refuses volumes outside the navigator's range.
#include <set>
#include <string>
#include <vector>

#include "platform/media/DvdPlayer.h"
#include "platform/runtime/Error.h"

namespace dvdtest {

class FakeDvdPlayer : public media::DvdPlayer {
public:
    explicit FakeDvdPlayer(std::vector<std::string>& log) : log_(log) {}

    int32_t centibels = -2000;
    bool muted = false;
    std::string root = "/dev/sr0";
    int32_t domain = Title;
    int32_t stateValue = Playing;
    std::set<int32_t> validOperations{PreviousChapter, NextChapter};
    // Call names that throw; "*" fails every call.
    std::set<std::string> failing;
    ui::Image picture;
    bool hasPicture = false;

    void play() override { call("play"); }
    void pause() override { call("pause"); }
    void stop() override { call("stop"); }
    void playForwards(double rate) override { call("forward " + rateText(rate)); }
    void playBackwards(double rate) override { call("backward " + rateText(rate)); }
    void showMenu(int32_t menu) override { call("menu " + std::to_string(menu)); }
    void resume() override { call("resume"); }
    void selectUp() override { call("up"); }
    void selectDown() override { call("down"); }
    void selectLeft() override { call("left"); }
    void selectRight() override { call("right"); }
    void activate() override { call("activate"); }
    void nextChapter() override { call("next chapter"); }
    void previousChapter() override { call("previous chapter"); }
    // A question, but logged all the same, so that a test can see it asked before a chapter
    // change.
    bool isUserOperationValid(int32_t operation) override {
        call("valid " + std::to_string(operation));
        return validOperations.count(operation) > 0;
    }
    int32_t currentDomain() override { return read("domain", domain); }
    int32_t playState() override { return read("state", stateValue); }
    int32_t volume() override { return read("volume", centibels); }
    void setVolume(int32_t value) override {
        call("volume " + std::to_string(value));
        // The entry is in the log before this check and centibels keeps its old value when it
        // throws: 500 leaves "volume 500" in the log and is then refused.
        if (value < -10000 || value > 0) {
            throw runtime::makeError(runtime::err::kInvalidProcedureCall, "volume");
        }
        centibels = value;
    }
    bool mute() override { return read("mute", muted); }
    void setMute(bool on) override { call("mute " + std::to_string(on)); }
    std::string directory() override { return read("directory", root); }
    void setDirectory(const std::string& dir) override { call("directory " + dir); }
    std::string id() override { return read("id", std::string("disc-7")); }
    std::string timeCodeText(int32_t timeCode) override {
        // Fails under the name "time", without a log entry either way.
        fail("time");
        return "time " + std::to_string(timeCode);
    }
    void eject() override { call("eject"); }
    void setOwnMouse(bool on) override { call("own mouse " + std::to_string(on)); }
    void setResetOnStop(bool on) override { call("reset on stop " + std::to_string(on)); }
    void setWindowless(bool on) override { call("windowless " + std::to_string(on)); }
    void setDisableScreenSaver(bool on) override { call("screen saver off " + std::to_string(on)); }
    void setViewSize(ui::Size size) override {
        call("view " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    const ui::Image* frame() const override { return hasPicture ? &picture : nullptr; }

private:
    // Knows the rates 3 and 1; any other becomes "?", so an unexpected speed fails the comparison
    // of logs.
    static std::string rateText(double rate) { return rate == 3.0 ? "3" : rate == 1.0 ? "1" : "?"; }
    void fail(const std::string& name) {
        if (failing.count("*") || failing.count(name)) {
            throw runtime::makeError(runtime::err::kAutomationError, name);
        }
    }
    // Logged first, so a failing call shows in the log too.
    void call(const std::string& entry) {
        log_.push_back(entry);
        // The name to fail is the entry up to its first space: "forward 3" goes by "forward",
        // "next chapter" by "next". Without a space the whole entry is the name.
        fail(entry.substr(0, entry.find(' ')));
    }
    template <typename T>
    T read(const std::string& name, T value) {
        fail(name);
        return value;
    }

    // Borrowed: the log must outlive the player.
    std::vector<std::string>& log_;
};

}  // namespace dvdtest
