/*
 * Builds replacement screens that add a line to one shared log when the menu calls a verb on them,
 * so a test can compare the log with the handovers it expects. The factories capture the log by
 * reference and each screen keeps that reference, so the Calls object must outlive both the
 * factories and the forms made from them. ReShow also shows the fake, as a real takeover would put
 * another form in front of the menu.
 */
#pragma once

// Stand-ins for the screens other parts of the program provide: each
// records what the menu handed over and which of its verbs ran.
#include <memory>
#include <string>
#include <vector>

#include "core/formnames.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/LibraryScreen.h"
#include "shell/screens/SettingsScreen.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace testsupport {

struct Calls {
    std::vector<std::string> log;
};

template <typename Base>
struct Recording : Base {
    explicit Recording(Calls& calls) : calls_(calls) {}
    void ReShow() override {
        calls_.log.push_back(this->name() + ".ReShow");
        this->Show();
    }
    void doquit() override { calls_.log.push_back(this->name() + ".doquit"); }
    Calls& calls_;
};

// The GPS screen's ReShow takes a mode, which the template's ReShow without arguments would not
// override.
struct FakeGps : shell::GpsScreen {
    explicit FakeGps(Calls& calls) : calls_(calls) {}
    void ReShow(int32_t Mode) override {
        calls_.log.push_back("frmGPS.ReShow " + std::to_string(Mode));
        Show();
    }
    void ReDrawStatus() override { calls_.log.push_back("frmGPS.ReDrawStatus"); }
    Calls& calls_;
};

struct FakeSettings : Recording<shell::SettingsScreen> {
    using Recording::Recording;
    // IsFirstRun is read at this moment, so it only reaches the log if it was set before the load.
    void Form_Load() override {
        calls_.log.push_back(IsFirstRun ? "settings.Load first run" : "settings.Load");
        Show();
    }
};

// Every screen the menu can hand over to.
inline shell::ScreenFactories fakeScreens(Calls& calls) {
    // The lambdas refer to the caller's Calls object, not to this function's parameter, so they
    // stay valid after the return.
    return {
        {core::form::kLibrary, [&] { return std::make_unique<Recording<shell::LibraryScreen>>(calls); }},
        {core::form::kAudioPlayer,
         [&] { return std::make_unique<Recording<shell::AudioPlayerScreen>>(calls); }},
        {core::form::kVideoPlayer,
         [&] { return std::make_unique<Recording<shell::VideoPlayerScreen>>(calls); }},
        {core::form::kGps, [&] { return std::make_unique<FakeGps>(calls); }},
        {core::form::kSettings, [&] { return std::make_unique<FakeSettings>(calls); }},
    };
}

}  // namespace testsupport
