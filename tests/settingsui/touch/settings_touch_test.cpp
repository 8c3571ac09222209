// The settings screen in the real front end under a virtual X server,
// driven by a finger: real pointer events through XTest open it from the
// clock bar, change tabs, tick a check box, step the time picker, drag a
// slider (it follows the finger, and the value stays once let go), pick
// from a combo's list, and choose the media folder in the
// program's own folder picker (the play-list folder, inside the new media
// folder, is kept).
//
// The front end runs in a child made from this program (--front-end); a
// probe on its loop writes where the controls sit and what they hold, one
// "key=value" a line, whenever that changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "XvfbServer.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/Clock.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/process/Process.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/widgets/Dialogs.h"
#include "platform/ui/widgets/PickerDialog.h"
#include "settingsui/actions/settingsActions.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/debug/settingsDebug.h"
#include "settingsui/host/settings.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/shellforms.h"
#include "shell/startup/startup.h"
#include "support/ProgramRig.h"

// After our own headers: X11 defines words they use.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kStateFile = "touch-state.txt";

// --- The child: the front end and a probe ---

ui::Point plus(ui::Point a, ui::Point b) {
    return {a.x + b.x, a.y + b.y};
}

// The program's own dialogs, telling the probe while a folder picker is up.
class WatchedDialogs final : public ui::DialogService {
public:
    explicit WatchedDialogs(ui::DialogService& drawn) : drawn_(drawn) {}
    int pickers = 0;
    bool asking = false;

    std::string pickFile(const std::string& filter, const std::string& folder,
                         const std::string& title) override {
        return drawn_.pickFile(filter, folder, title);
    }
    std::string pickFolder(const std::string& title) override {
        ++pickers;
        asking = true;
        std::string answer = drawn_.pickFolder(title);
        asking = false;
        return answer;
    }
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultText) override {
        return drawn_.input(prompt, title, defaultText);
    }

private:
    ui::DialogService& drawn_;
};

class Probe {
public:
    explicit Probe(event::EventLoop& loop)
        : dialogs_(ui::dialogs()), dialogsInstalled_(dialogs_), timer_(loop, [this] { tick(); }) {
        timer_.setInterval(20);
        timer_.setEnabled(true);
    }

private:
    static void place(std::ostream& o, const std::string& name, ui::Point origin, ui::Rect r) {
        o << "at." << name << "=" << origin.x + r.x << " " << origin.y + r.y << " " << r.width << " "
          << r.height << "\n";
    }
    void tick() {
        const core::Settings& s = core::settings();
        std::ostringstream o;
        o << "front=" << s.CurrentForm << "\nbusy=" << s.IsBusy << "\ndb=" << s.DBStatus << "\n";
        o << "pickers=" << dialogs_.pickers << "\nasking=" << dialogs_.asking << "\n";
        if (auto* menu = dynamic_cast<shell::drivolantix*>(ui::forms().find(core::form::kMainMenu));
            menu != nullptr && menu->onScreen()) {
            place(o, "clockbar", menu->rect().origin(), menu->ClockBar.visibleRect());
        }
        if (auto* host = dynamic_cast<settingsui::settings*>(ui::forms().find(core::form::kSettings));
            host != nullptr && host->onScreen()) {
            const ui::Point at = host->rect().origin();
            o << "tab=" << host->TabStrip1.SelectedItem() << "\n";
            for (int t = 1; t <= 11; ++t) {
                place(o, "tab." + std::to_string(t), plus(at, host->TabStrip1.rect().origin()),
                      host->TabStrip1.tabRect(t));
            }
            place(o, "mediadir", at, host->btnMediaDir.visibleRect());
            o << "mediadir=" << s.MediaDir << "\nplaylistdir=" << s.PlayListDir << "\n";
            if (auto* look = dynamic_cast<settingsui::settingsAppearance*>(host->currentPage())) {
                const ui::Point p = look->rect().origin();
                place(o, "clockbox", p, look->chkboxDisplayClockbar().visibleRect());
                o << "clockbox=" << look->chkboxDisplayClockbar().Value() << "\n";
                const ui::Rect picker = look->DTPicker1.visibleRect();
                place(o, "hourup", plus(p, picker.origin()), look->DTPicker1.upButton(0));
                o << "hour=" << look->DTPicker1.Hour() << "\n";
            }
            if (auto* acts = dynamic_cast<settingsui::settingsActions*>(host->currentPage())) {
                const ui::Point p = acts->rect().origin();
                // The page scrolls: what is out of view is not there to touch.
                if (acts->sldMuteSpd.shown()) {
                    const ui::Rect slider = acts->sldMuteSpd.visibleRect();
                    place(o, "slider", p, slider);
                    place(o, "thumb", plus(p, slider.origin()), acts->sldMuteSpd.thumbRect());
                    place(o, "mutevalue", p, acts->lblMuteSpd.visibleRect());
                }
                o << "slider=" << acts->sldMuteSpd.Value() << "\nmutespeed=" << s.mutespeed
                  << "\nmutelabel=" << acts->lblMuteSpd.caption() << "\n";
                if (acts->cboShutdownDelay.shown()) {
                    place(o, "combo", p, acts->cboShutdownDelay.boxRect());
                }
                o << "combo=" << acts->cboShutdownDelay.Text()
                  << "\ncombo.open=" << acts->cboShutdownDelay.droppedDown()
                  << "\ncombo.rowh=" << acts->cboShutdownDelay.listRowHeight() << "\n";
                place(o, "combolist", p, acts->cboShutdownDelay.listRect());
                if (acts->cboShutdownDelay.ListCount() > 2) {
                    o << "combo.item2=" << acts->cboShutdownDelay.List(2) << "\n";
                }
            }
        }
        if (o.str() != last_) {
            last_ = o.str();
            const fs::path file = core::appFile(kStateFile);
            std::ofstream(file.string() + ".part", std::ios::binary) << last_;
            fs::rename(file.string() + ".part", file);
        }
    }

    WatchedDialogs dialogs_;
    ui::ScopedDialogService dialogsInstalled_;
    event::Timer timer_;
    std::string last_;
};

int frontEnd(const std::string& folder) {
    shell::Options options;
    options.programFolder = folder;
    options.onStarted = [](event::EventLoop& loop) { new Probe(loop); };
    const shell::ScreenFactories screens = {
        {core::form::kSettings, [] { return std::make_unique<settingsui::settings>(ui::desktop()->loop()); }},
        {core::form::kSettingsAppearance, [] { return std::make_unique<settingsui::settingsAppearance>(); }},
        {core::form::kSettingsActions, [] { return std::make_unique<settingsui::settingsActions>(); }},
        {core::form::kSettingsDebug, [] { return std::make_unique<settingsui::settingsDebug>(); }},
    };
    const int code = shell::RunFrontEnd(options, shell::withShellForms(screens));
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

struct Shown : std::map<std::string, std::string> {
    std::string at(const std::string& key) const {
        const auto it = find(key);
        return it != end() ? it->second : std::string();
    }
    std::optional<ui::Rect> rect(const std::string& key) const {
        std::istringstream in(at("at." + key));
        ui::Rect r;
        if (in >> r.x >> r.y >> r.width >> r.height && r.width > 0 && r.height > 0) {
            return r;
        }
        return std::nullopt;
    }
    std::string dump() const {
        std::string out;
        for (const auto& [k, v] : *this) {
            out += k + "=" + v + "\n";
        }
        return out;
    }
};

// A program folder set up as after a first run, its media folder in the
// test's home folder, where the folder picker starts.
struct Installation : testsupport::InstalledFolder {
    Installation() {
        fs::create_directories(home.path() / "Music" / "lists");
        setting("main", "MediaDir", (home.path() / "Music").string());
        setting("main", "PlayListDir", (home.path() / "Music" / "lists").string());
        if (const char* h = std::getenv("HOME")) {
            oldHome_ = h;
        }
        ::setenv("HOME", home.path().c_str(), 1);
    }
    ~Installation() {
        if (oldHome_) {
            ::setenv("HOME", oldHome_->c_str(), 1);
        }
    }

    testsupport::TempDir home;
    std::optional<std::string> oldHome_;
};

class Finger : public testsupport::ScreenDriver {
public:
    Finger(const Installation& at, const std::string& display) : ScreenDriver(display), at_(at) {}

    Shown now() const {
        Shown s;
        std::istringstream lines(at_.read(kStateFile));
        for (std::string line; std::getline(lines, line);) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos) {
                s[line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
        return s;
    }
    Shown until(const std::function<bool(const Shown&)>& done, std::chrono::seconds bound = 20s) const {
        return testsupport::readUntil<Shown>([this] { return now(); }, done, bound);
    }

    void press(ui::Point p) { ScreenDriver::press(p.x, p.y); }
    void moveTo(ui::Point p) { move(p.x, p.y); }
    void touch(ui::Point p) { ScreenDriver::touch(p.x, p.y); }
    // Touches the middle of what the probe placed under `key`.
    bool touch(const Shown& s, const std::string& key) {
        const auto r = s.rect(key);
        if (!r) {
            return false;
        }
        touch(centre(*r));
        return true;
    }
    static ui::Point centre(ui::Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

private:
    const Installation& at_;
};

// Where the folder picker's Choose button sits on an 800x480 screen: a
// twin of the picker laid out on a headless display of that size.
ui::Point chooseButton() {
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop(loop, ui::makeHeadlessBackend({800, 480}));
    ui::PickerDialog twin(desktop, "", "/", std::nullopt);
    const ui::Rect r = twin.buttonRect(ui::PickerDialog::ChooseButton).translated(twin.rect().origin());
    return Finger::centre(r);
}

TEST(SettingsTouch, TabsBoxTimeSliderComboAndFolderPickerByFinger) {
    testsupport::XvfbServer server("800x480x24");
    if (!server.running()) {
        GTEST_SKIP() << "no virtual X server: " << server.why();
    }
    Installation installed;
    const ui::Point choose = chooseButton();
    testsupport::FrontEndProgram program(installed, server.display());
    ASSERT_TRUE(program.started());
    Finger finger(installed, server.display());
    ASSERT_TRUE(finger.connected());
    const auto context = [&] { return finger.now().dump() + installed.read("debug.log") + program.errors(); };

    Shown s = finger.until(
        [](const Shown& n) { return n.at("front") == core::form::kMainMenu && n.at("db") == "4"; }, 60s);
    ASSERT_TRUE(finger.touch(s, "clockbar")) << context();
    s = finger.until([](const Shown& n) { return n.at("tab") == "1"; });
    ASSERT_EQ(s.at("front"), core::form::kSettings) << context();

    // The appearance tab: the clock bar box, then the hour of the day skin.
    ASSERT_TRUE(finger.touch(s, "tab.4"));
    s = finger.until([](const Shown& n) { return n.rect("clockbox") && n.rect("hourup"); });
    ASSERT_EQ(s.at("front"), core::form::kSettingsAppearance) << context();
    const std::string box = s.at("clockbox");
    ASSERT_TRUE(finger.touch(s, "clockbox")) << s.dump();
    s = finger.until([&](const Shown& n) { return n.at("clockbox") != box; });
    EXPECT_NE(s.at("clockbox"), box);
    EXPECT_EQ(installed.ini("main", "ShowClock"), box == "1" ? "false" : "true");
    const int hour = std::stoi("0" + s.at("hour"));
    ASSERT_TRUE(finger.touch(s, "hourup"));
    s = finger.until([&](const Shown& n) { return n.at("hour") != std::to_string(hour); });
    EXPECT_EQ(s.at("hour"), std::to_string((hour + 1) % 24)) << context();

    // The behaviour tab: the mute speed follows the finger while it drags
    // and keeps its value once let go; a row of the shutdown-delay list.
    ASSERT_TRUE(finger.touch(s, "tab.7"));
    s = finger.until([](const Shown& n) { return n.rect("thumb").has_value(); });
    ASSERT_EQ(s.at("front"), core::form::kSettingsActions) << context();
    const ui::Rect slider = *s.rect("slider");
    const ui::Point from = Finger::centre(*s.rect("thumb"));
    const std::string before = s.at("slider");
    finger.press(from);
    const ui::Point to{slider.x + slider.width * 3 / 4, from.y};
    for (int i = 1; i <= 6; ++i) {
        finger.moveTo({from.x + (to.x - from.x) * i / 6, from.y});
    }
    s = finger.until([&](const Shown& n) { return n.at("slider") != before; });
    const std::string dragged = s.at("slider");
    EXPECT_NE(dragged, before) << "it follows the finger before the release";
    EXPECT_EQ(s.at("mutelabel"), dragged + " MS");
    finger.release();
    s = finger.until([&](const Shown& n) { return n.at("mutespeed") == n.at("slider"); });
    EXPECT_EQ(s.at("mutespeed"), s.at("slider"));

    // The shutdown-delay list lies at the page's foot: a drag up from the
    // mute speed's value brings it into view.
    const ui::Point grip = Finger::centre(*s.rect("mutevalue"));
    finger.press(grip);
    for (int i = 1; i <= 6; ++i) {
        finger.moveTo({grip.x, grip.y - 50 * i});
    }
    finger.release();
    s = finger.until([](const Shown& n) { return n.rect("combo").has_value(); });
    ASSERT_TRUE(finger.touch(s, "combo")) << context();
    s = finger.until([](const Shown& n) { return n.at("combo.open") == "1" && n.rect("combolist"); });
    ASSERT_EQ(s.at("combo.open"), "1") << context();
    const ui::Rect list = *s.rect("combolist");
    const int rowH = std::stoi(s.at("combo.rowh"));
    finger.touch({list.x + list.width / 2, list.y + 2 * rowH + rowH / 2});
    s = finger.until([](const Shown& n) { return n.at("combo.open") == "0"; });
    EXPECT_EQ(s.at("combo"), s.at("combo.item2")) << context();

    // Tab 1: the media folder's Change opens the picker in the home folder;
    // Choose takes it.
    ASSERT_TRUE(finger.touch(s, "tab.1"));
    s = finger.until([](const Shown& n) { return n.at("tab") == "1"; });
    ASSERT_TRUE(finger.touch(s, "mediadir"));
    s = finger.until([](const Shown& n) { return n.at("asking") == "1"; });
    ASSERT_EQ(s.at("asking"), "1") << context();
    finger.touch(choose);
    const std::string home = installed.home.path().string();
    s = finger.until([&](const Shown& n) { return n.at("asking") == "0" && n.at("mediadir") == home; });
    EXPECT_EQ(installed.ini("main", "MediaDir"), home) << context();
    EXPECT_EQ(s.at("pickers"), "1") << "the play-list folder lies within the new media folder";
    EXPECT_EQ(installed.ini("main", "PlaylistDir"), home + "/Music/lists");

    EXPECT_EQ(program.terminate(20s), std::optional<int>(0)) << program.errors();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
