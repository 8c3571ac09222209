#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakePlayers.h"
#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/mixer/Mixer.h"
#include "players/video/playmovie.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/LibraryScreen.h"
#include "shell/startup/shellforms.h"

namespace testsupport::movie {

// A library that only takes the front when shown and counts it.
class ShownLibrary : public shell::LibraryScreen {
public:
    int reShows = 0;
    void ReShow() override {
        ++reShows;
        core::settings().CurrentForm = core::form::kLibrary;
        Show();
    }
};

// The video player made by the form set as the start-up makes it, on a
// headless display with the default skin, playing through scripted players
// (made afresh with every screen), with the simulated mixer and drives. The
// cursor is where `cursor` says.
struct MovieFixture {
    explicit MovieFixture(ui::Size screen = {800, 480}, bool touch = true) : f(screen) {
        core::Settings& s = core::settings();
        layout::LoadSkin();
        s.bTSModeEnabled = touch;
        s.TSRepeatVal = 4;
        s.mutespeed = 50;
        s.MouseIncrement = 1;
        s.CDDriveLetter = "NONE";
        s.DoResume = true;
        s.MediaDir = media().string() + "/";
        std::filesystem::create_directories(media());
        factories[core::form::kVideoPlayer] = [this] {
            auto v = std::make_unique<FakeVideo>();
            auto d = std::make_unique<FakeDvd>();
            video = v.get();
            dvd = d.get();
            ++made;
            std::unique_ptr<players::playmovie> screen = makeScreen(std::move(v), std::move(d));
            screen->CursorPosition = [this] { return cursor; };
            return screen;
        };
        factories[core::form::kLibrary] = [] { return std::make_unique<ShownLibrary>(); };
    }
    ~MovieFixture() { movie = nullptr; }

    // The screen the form set makes: the player itself unless a test
    // records its verbs through a class of its own.
    template <typename Screen>
    void makes() {
        makeScreen = [this](std::unique_ptr<FakeVideo> v, std::unique_ptr<FakeDvd> d) {
            return std::make_unique<Screen>(f.loop, std::move(v), std::move(d));
        };
    }

    // Makes the forms and the player, as the start-up does.
    void start() {
        forms.emplace(f.loop, shell::withShellForms(factories));
        forms->create(core::form::kLibrary);
        movie = current();
    }
    // The screen a hand-over reaches now (made afresh after a doquit).
    players::playmovie* current() {
        return dynamic_cast<players::playmovie*>(
            shell::screenFor<shell::VideoPlayerScreen>(core::form::kVideoPlayer));
    }
    ShownLibrary& library() { return *shell::formNamed<ShownLibrary>(core::form::kLibrary); }

    std::filesystem::path media() const { return f.folder.path() / "media"; }
    std::string listPath() const { return f.folder.file("dx_video.m3u"); }
    // A movie file in the media folder.
    std::string file(const std::string& name) const {
        const std::string path = (media() / name).string();
        f.folder.write("media/" + name, "movie");
        return path;
    }
    // dx_video.m3u with these lines (CR LF, as the library writes it).
    void writeList(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        f.folder.write("dx_video.m3u", text);
    }
    // The files of the list handed over as the library or the menu hands
    // them, then ReShow.
    void handOver(int16_t listpos, bool resume = false, int32_t position = 0) {
        movie = current();
        movie->PlaylistFilename = listPath();
        movie->PlayDVD = false;
        movie->Listpos = listpos;
        movie->ResumePlaying = resume;
        movie->CurrentPosition = position;
        movie->VolumeSerial = -1;
        movie->ReShow();
    }
    void handOverDvd(int32_t serial = 0) {
        movie = current();
        movie->PlayDVD = true;
        movie->VolumeSerial = serial;
        movie->ReShow();
    }

    std::string setting(const std::string& section, const std::string& key) const {
        return core::ReadINI(f.folder.file("settings.ini"), section, key, core::iniText).toString();
    }
    void store(const std::string& section, const std::string& key, const std::string& value) const {
        core::WriteINI(f.folder.file("settings.ini"), section, key, value);
    }
    std::string log() const {
        return std::filesystem::exists(f.folder.path() / "debug.log") ? f.folder.read("debug.log") : "";
    }

    int32_t master() const { return f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Volume); }
    void setMaster(int32_t v) { f.machine.mixer.store(mixer::Line::Master, mixer::Control::Volume, v); }
    bool masterMuted() const {
        return f.machine.mixer.stored(mixer::Line::Master, mixer::Control::Mute) == 1;
    }

    // The bar timer's ticks on the manual clock.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            f.loop.advance(std::chrono::milliseconds(100));
        }
    }

    MenuFixture f;
    shell::ScreenFactories factories;
    std::optional<shell::FormSet> forms;
    players::playmovie* movie = nullptr;
    FakeVideo* video = nullptr;
    FakeDvd* dvd = nullptr;
    int made = 0;
    std::function<std::unique_ptr<players::playmovie>(std::unique_ptr<FakeVideo>, std::unique_ptr<FakeDvd>)>
        makeScreen = [this](std::unique_ptr<FakeVideo> v, std::unique_ptr<FakeDvd> d) {
            return std::make_unique<players::playmovie>(f.loop, std::move(v), std::move(d));
        };
    ui::Point cursor{400, 240};
};

}  // namespace testsupport::movie
