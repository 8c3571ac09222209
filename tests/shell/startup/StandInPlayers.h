/*
 * Subclasses of three shell screens replace actions such as pausing, saving and unloading with
 * versions that append a prefixed line to a shared Calls log, so a test can compare the order of
 * calls across screens as one list. The play, pause and power flags change with the calls, so code
 * that reads them back sees the effect. standInScreens() starts from fakeScreens() and puts its
 * own factories over three entries. The factories and the screens they make hold a reference to
 * the caller's Calls, which must outlive them.
 */
#pragma once

// Stand-ins for the players and the XM control with the members the
// accessory line, the suspend and the shutdown use: each records its calls
// ("playmp3.DoPause", "frmXMCtl.SetChannel 7", ...) and keeps the state a
// real one would.
#include <functional>
#include <memory>
#include <string>

#include "FakeScreens.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/VideoPlayerScreen.h"
#include "shell/screens/XMControlForm.h"

namespace testsupport {

struct StandInPlayer : shell::AudioPlayerScreen {
    explicit StandInPlayer(Calls& calls) : calls_(calls) {}
    void ReShow() override {
        rec("ReShow");
        core::settings().CurrentForm = core::form::kAudioPlayer;
        Show();
    }
    void doquit() override { rec("doquit"); }
    // Toggles rather than sets, so a second call undoes the first. With another MediaType, such as
    // the radio, the call is logged but `pause` stays as it was.
    void DoPause() override {
        rec("DoPause");
        if (MediaType == shell::mediatype::kPlayerProgram) {
            pause = !pause;
        }
    }
    void TurnOffRadio() override { rec("TurnOffRadio"); }
    void SaveAudioData(int32_t thisMediaType) override {
        rec("SaveAudioData " + std::to_string(thisMediaType));
        // Runs inside the save, after it is logged, so a test can inspect the state at that
        // moment. The check matters because calling an empty std::function throws.
        if (onSave) {
            onSave();
        }
    }
    void MuteLine(int16_t iLine, bool bSetMuteState) override {
        rec("MuteLine " + std::to_string(iLine) + (bSetMuteState ? " keep" : ""));
    }
    void UnMuteLine(int16_t iLine) override { rec("UnMuteLine " + std::to_string(iLine)); }
    void rec(const std::string& what) { calls_.log.push_back("playmp3." + what); }

    Calls& calls_;
    std::function<void()> onSave;
};

struct StandInVideo : shell::VideoPlayerScreen {
    explicit StandInVideo(Calls& calls) : calls_(calls) {}
    void ReShow() override {
        calls_.log.push_back("playmovie.ReShow");
        core::settings().CurrentForm = core::form::kVideoPlayer;
        Show();
    }
    void doquit() override { calls_.log.push_back("playmovie.doquit"); }
    bool PauseIt() override {
        calls_.log.push_back("playmovie.PauseIt");
        // True when this call does the pausing: playing and not yet paused gives true, a repeat
        // gives false. It is worked out before `paused` changes; afterwards the result would be
        // false in every case.
        const bool pausing = playing && !paused;
        paused = paused || playing;
        return pausing;
    }
    void UnPauseIt() override {
        calls_.log.push_back("playmovie.UnPauseIt");
        paused = false;
    }
    Calls& calls_;
    bool playing = false;
    bool paused = false;
};

// Its load powers the receiver on; the signal is the test's to give.
struct StandInXM : shell::XMControlForm {
    explicit StandInXM(Calls& calls) : calls_(calls) {}
    void Form_Load() override {
        calls_.log.push_back("frmXMCtl.Load");
        powerOn = true;
    }
    void Form_Unload(int&) override { calls_.log.push_back("frmXMCtl.Unload"); }
    void PowerDown() override {
        calls_.log.push_back("frmXMCtl.PowerDown");
        powerOn = false;
        signalStrength = 0;
    }
    void SetChannel(int16_t iChannel) override {
        calls_.log.push_back("frmXMCtl.SetChannel " + std::to_string(iChannel));
    }
    Calls& calls_;
};

// The fake screens with these players and the XM control in place.
inline shell::ScreenFactories standInScreens(Calls& calls) {
    shell::ScreenFactories screens = fakeScreens(calls);
    screens[core::form::kAudioPlayer] = [&] { return std::make_unique<StandInPlayer>(calls); };
    screens[core::form::kVideoPlayer] = [&] { return std::make_unique<StandInVideo>(calls); };
    screens[core::form::kXMControl] = [&] { return std::make_unique<StandInXM>(calls); };
    return screens;
}

}  // namespace testsupport
