#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ControllerInstalled.h"
#include "FakeDxamp.h"
#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "layout/skinfo.h"
#include "platform/event/EventLoop.h"
#include "platform/ipc/fake_window.h"
#include "platform/tuner/SimTuner.h"
#include "players/audio/playmp3.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"

namespace testsupport {

// The audio player made by the form set as the start-up makes it, on a
// headless display with the default skin, driving a fake player program
// through a controller of its own, with the simulated mixer and FM tuner.
// More screens (a recording library, main menu) go into `factories` before
// start().
struct PlayerFixture {
    explicit PlayerFixture(ui::Size screen = {800, 480}, bool touch = true) : f(screen) {
        core::Settings& s = core::settings();
        layout::LoadSkin();
        s.bTSModeEnabled = touch;
        s.MediaDir = media().string() + "/";
        std::filesystem::create_directories(media());
        s.AudioExt = {"MP3"};
        s.CDDriveLetter = "NONE";
        s.MouseIncrement = 1;
        s.TSRepeatVal = 4;
        s.mutespeed = 50;
        factories[core::form::kAudioPlayer] = [this] { return std::make_unique<players::playmp3>(f.loop); };
    }
    ~PlayerFixture() { player = nullptr; }

    // Makes the forms; the player first.
    void start() {
        forms.emplace(f.loop, shell::withShellForms(factories));
        player = dynamic_cast<players::playmp3*>(forms->create(core::form::kAudioPlayer));
        controllerInstalled.emplace(winamp);
        winamp.WinAMP_FindWindow();
    }

    std::filesystem::path media() const { return f.folder.path() / "media"; }
    std::string queuePath() const { return (f.folder.path() / "dx_audio.m3u").string(); }
    std::string log() const {
        return std::filesystem::exists(f.folder.path() / "debug.log") ? f.folder.read("debug.log") : "";
    }
    // Advances the manual clock in steps of the status timer, running what falls due.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            f.loop.advance(std::chrono::milliseconds(100));
        }
    }

    MenuFixture f;
    TempDir runtime;
    ScopedEnv runtimeEnv{"DRIVOLANTIX_RUNTIME_DIR", runtime.path().string()};
    FakeDxamp dxamp{f.folder.path()};
    core::cWinamp winamp{f.loop};
    tuner::SimTuner radio;
    tuner::ScopedSystem radioInstalled{radio};
    shell::ScreenFactories factories;
    std::optional<shell::FormSet> forms;
    // Over the form set's start-up form, which has made no controller.
    std::optional<ControllerInstalled> controllerInstalled;
    players::playmp3* player = nullptr;
};

}  // namespace testsupport
