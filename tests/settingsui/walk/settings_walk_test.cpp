// The settings screen in the real front end, headless, with the real
// database server: a fresh program folder starts in the first run (welcome,
// the media folder picked, the pass shown in the database frame), Done
// brings the main menu; the clock bar opens the settings again, every tab
// is visited, a display option and the skins changed and applied with
// Done; the settings picture opens them once more, where an album is
// copied into the media folder and Update DB pressed: Exit App is refused
// while that pass runs and ends the program once it has ended.
//
// The front end runs in a child made from this program (--front-end) with
// scripted message boxes and dialogs; a walker on its event loop touches
// the controls step by step and writes what it saw, one "key=value" a
// line, to a file the test reads once the program has ended.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/dbstatus.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/event/Timer.h"
#include "platform/process/Process.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "programscreens.h"
#include "settingsui/appearance/settingsAppearance.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/astart.h"
#include "shell/startup/startup.h"
#include "support/ProgramRig.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* kFactsFile = "walk-facts.txt";
constexpr const char* kSecondSkin = "Dusk";
// A step that waits longer than this ends the walk.
constexpr auto kStepBound = 40s;

// --- The child: the front end and the walker on its loop ---

struct Step {
    const char* name;
    std::function<bool()> ready;
    std::function<void()> act;
};

class Walker {
public:
    Walker(event::EventLoop& loop, ui::ScriptedMessageBox& boxes, ui::ScriptedDialogs& dialogs)
        : boxes_(boxes), dialogs_(dialogs), timer_(loop, [this] { tick(); }), started_(Clock::now()) {
        steps_ = plan();
        timer_.setInterval(10);
        timer_.setEnabled(true);
    }

private:
    static core::Settings& s() { return core::settings(); }
    static settingsui::settings* host() {
        return dynamic_cast<settingsui::settings*>(ui::forms().find(core::form::kSettings));
    }
    static shell::drivolantix* menu() {
        return dynamic_cast<shell::drivolantix*>(ui::forms().find(core::form::kMainMenu));
    }
    static bool hostInFront() {
        return s().CurrentForm == core::form::kSettings && host() != nullptr && host()->onScreen();
    }
    // The start-up form's supervisor timer: it starts a requested pass and
    // answers the pass's database swap.
    static event::Timer& supervisor() { return shell::startForm(*shell::formSet()).Timer1; }
    static bool menuInFront() {
        return s().CurrentForm == core::form::kMainMenu && menu() != nullptr && menu()->onScreen() &&
               host() == nullptr;
    }

    void fact(const std::string& key, const std::string& value) {
        std::ofstream(core::appFile(kFactsFile), std::ios::app) << key << "=" << value << "\n";
    }
    void fact(const std::string& key, bool value) { fact(key, std::string(value ? "1" : "0")); }
    void fact(const std::string& key, long value) { fact(key, std::to_string(value)); }

    std::vector<Step> plan() {
        return {
            {"first run", [] { return hostInFront(); },
             [this] {
                 fact("first.welcome", !boxes_.shown().empty() &&
                                           boxes_.shown()[0].prompt.rfind("Welcome to Drivolantix", 0) == 0);
                 fact("first.folders", long(dialogs_.asked().size()));
                 fact("first.mediadir", s().MediaDir);
                 fact("first.done", host()->donebutton.enabled());
             }},
            {"pass", [] { return s().DBStatus == core::dbstatus::kReady && host()->donebutton.enabled(); },
             [this] {
                 fact("pass.lines", long(passLines_));
                 fact("pass.after", long(host()->lstDBAction.ListCount()));
                 widgetdriver::tap(host()->donebutton);
             }},
            {"main menu", [] { return menuInFront() && !s().IsBusy; },
             [this] {
                 fact("menu.after.first", true);
                 fact("menu.setup", s().Setup);
                 widgetdriver::tap(menu()->ClockBar);
             }},
            {"tabs", [] { return hostInFront(); }, [this] { visitTabs(); }},
            {"apply", [] { return menuInFront() && !s().IsBusy; },
             [this] {
                 fact("applied.clock", menu()->ClockBar.visible());
                 fact("applied.showclock", s().ShowClock);
                 fact("applied.skin", s().ActiveSkin);
                 widgetdriver::tap(menu()->Image3);
             }},
            {"update", [] { return hostInFront(); },
             [this] {
                 copyAlbum();
                 widgetdriver::tap(host()->bDBForceUpdate);
                 fact("update.asked", boxes_.shown().back().prompt);
             }},
            // A pass over a changed folder swaps the database file and waits
            // for the supervisor's next tick to go on; the supervisor rests
            // until Exit App has been pressed, so the pass is surely running
            // then, on a machine however busy or idle. A poll for the pass
            // alone misses one shorter than its own interval.
            {"pass asked", [] { return !s().UpdateDBRequested && supervisor().enabled(); },
             [] { supervisor().setEnabled(false); }},
            {"refused",
             [] {
                 return s().DBStatus == core::dbstatus::kRebuilding &&
                        shell::startForm(*shell::formSet()).rehookPending();
             },
             [this] {
                 widgetdriver::tap(host()->bExitApp);
                 fact("exit.refusals", long(host()->exitRefusals()));
                 fact("exit.caption", host()->lblSettingsTopInfo.caption());
                 fact("exit.still", host()->onScreen());
                 supervisor().setEnabled(true);
             }},
            {"exit", [] { return s().DBStatus == core::dbstatus::kReady && host()->bExitApp.enabled(); },
             [this] {
                 fact("exit.pressed", true);
                 widgetdriver::tap(host()->bExitApp);
             }},
        };
    }

    // New songs in the media folder, as a driver copies an album there, so
    // the next pass has rows to add.
    static void copyAlbum() {
        const fs::path album = fs::path(s().MediaDir) / "New Album";
        fs::create_directories(album);
        for (int t = 0; t < 5; ++t) {
            std::ofstream(album / ("Track " + std::to_string(t) + ".mp3"), std::ios::binary)
                << "new song " << t;
        }
    }

    // Every tab in turn; then the appearance page's clock bar box and both
    // skins changed, and Done.
    void visitTabs() {
        settingsui::settings& h = *host();
        for (int tab = 1; tab <= 11; ++tab) {
            h.TabStrip1.setSelectedItem(tab);
            const ui::Form* page = h.currentPage();
            fact("tab." + std::to_string(tab), page != nullptr && page->onScreen() ? std::string(page->name())
                                               : s().CurrentForm == core::form::kSettings ? "host"
                                                                                          : "");
        }
        h.TabStrip1.setSelectedItem(4);
        auto* look = dynamic_cast<settingsui::settingsAppearance*>(h.currentPage());
        if (look == nullptr) {
            fact("apply.page", false);
            return;
        }
        widgetdriver::tap(look->chkboxDisplayClockbar());
        for (ui::ComboBox* list : {&look->comboDayTimeSkinName, &look->comboNightTimeSkinName}) {
            for (int i = 0; i < list->ListCount(); ++i) {
                if (list->List(i) == kSecondSkin) {
                    list->setListIndex(i);
                }
            }
        }
        fact("apply.daylist", look->comboDayTimeSkinName.Text());
        widgetdriver::tap(h.donebutton);
    }

    void tick() {
        if (settingsui::settings* h = host(); h != nullptr && s().DBStatus == core::dbstatus::kRebuilding) {
            passLines_ = std::max(passLines_, h->lstDBAction.ListCount());
        }
        // A step's message box lets the loop run, and this tick with it; the
        // next step waits until the step has done all it does.
        if (acting_) {
            return;
        }
        if (next_ >= steps_.size()) {
            timer_.setEnabled(false);
            return;
        }
        const Step& step = steps_[next_];
        if (step.ready()) {
            fact("step", std::string(step.name));
            ++next_;
            acting_ = true;
            step.act();
            acting_ = false;
            started_ = Clock::now();
        } else if (Clock::now() - started_ > kStepBound) {
            fact("stuck", std::string(step.name));
            std::fflush(nullptr);
            ::_exit(3);
        }
    }

    ui::ScriptedMessageBox& boxes_;
    ui::ScriptedDialogs& dialogs_;
    event::Timer timer_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool acting_ = false;
    int passLines_ = 0;
    Clock::time_point started_;
};

int frontEnd(const std::string& folder, const std::string& media) {
    ui::ScriptedMessageBox boxes(true);
    ui::ScopedMessageBoxService boxesInstalled(boxes);
    ui::ScriptedDialogs dialogs;
    dialogs.answerFolder(media);
    dialogs.answerFolder(media + "/Playlists");
    ui::ScopedDialogService dialogsInstalled(dialogs);
    shell::Options options;
    options.programFolder = folder;
    options.headless = true;
    options.onStarted = [&](event::EventLoop& loop) { new Walker(loop, boxes, dialogs); };
    const int code = shell::RunFrontEnd(options, frontend::ProgramScreens());
    std::fflush(nullptr);
    ::_exit(code);
}

// --- The walk ---

// A program folder as an install leaves it, before the first start: the
// programs beside it, the database server registered, a second skin; and
// a media folder of a few hundred files outside it, so a pass takes a
// moment.
struct FreshInstall : testsupport::InstalledFolder {
    FreshInstall() : InstalledFolder(FirstRun::ahead) {
        const fs::path skins = folder.path() / "skins";
        std::ifstream in(fs::path(DX_ASSETS_DIR) / "skins" / "Zoveze.skn", std::ios::binary);
        std::ostringstream skin;
        skin << in.rdbuf();
        std::string text = skin.str();
        text.replace(text.find("SKname=Zoveze"), 13, std::string("SKname=") + kSecondSkin);
        std::ofstream(skins / (std::string(kSecondSkin) + ".skn"), std::ios::binary) << text;
        fs::create_directory_symlink(fs::path(DX_ASSETS_DIR) / "skins" / "Zoveze", skins / kSecondSkin);
        fs::create_directories(media.path() / "Playlists");
        for (int f = 0; f < 12; ++f) {
            const fs::path dir = media.path() / ("Album " + std::to_string(f));
            fs::create_directories(dir);
            for (int t = 0; t < 40; ++t) {
                std::ofstream(dir / ("Track " + std::to_string(t) + ".mp3"), std::ios::binary)
                    << "not a song " << f << " " << t;
            }
        }
    }
    std::string ini(const std::string& key) const { return InstalledFolder::ini("main", key); }
    // What the walker saw; "" for what it never got to.
    struct Facts : std::map<std::string, std::string> {
        std::string at(const std::string& key) const {
            const auto it = find(key);
            return it != end() ? it->second : std::string();
        }
    };
    Facts facts() const {
        Facts out;
        std::istringstream lines(read(kFactsFile));
        for (std::string line; std::getline(lines, line);) {
            const size_t eq = line.find('=');
            if (eq != std::string::npos) {
                out[line.substr(0, eq)] = line.substr(eq + 1);
            }
        }
        return out;
    }

    testsupport::TempDir media;
};

TEST(SettingsWalk, FirstRunTabsDoneAndExitAppInTheRealProgram) {
    FreshInstall installed;
    testsupport::FrontEndProgram program(installed, "", {installed.media.path().string()});
    ASSERT_TRUE(program.started());
    const std::optional<int> code = program.waitExit(90s);
    const auto f = installed.facts();
    const std::string context =
        installed.read(kFactsFile) + "\n--- debug.log\n" + installed.read("debug.log") + program.errors();
    ASSERT_EQ(code, std::optional<int>(0)) << context;
    ASSERT_EQ(f.count("stuck"), 0u) << context;
    ASSERT_EQ(f.at("exit.pressed"), "1") << context;

    // The first run: welcome, the media and play-list folders asked, the
    // pass in the frame.
    EXPECT_EQ(f.at("first.welcome"), "1") << context;
    EXPECT_EQ(f.at("first.folders"), "2");
    EXPECT_EQ(f.at("first.mediadir"), installed.media.path().string());
    EXPECT_EQ(f.at("first.done"), "0") << "Done waits for the pass";
    EXPECT_GT(std::stoi("0" + f.at("pass.lines")), 2) << "lines beyond the pass's first two";
    EXPECT_EQ(f.at("pass.after"), "0") << "the pass's end clears them";
    EXPECT_EQ(f.at("menu.setup"), "1");
    EXPECT_EQ(installed.ini("MediaDir"), installed.media.path().string());
    EXPECT_EQ(installed.ini("PlaylistDir"), (installed.media.path() / "Playlists").string());

    // Every tab shows its page, each the one the program provides for it.
    const char* pages[] = {"",
                           "host",
                           core::form::kSettingsRemote,
                           core::form::kSettingsKeyboard,
                           core::form::kSettingsAppearance,
                           core::form::kSettingsExternalApp,
                           core::form::kSettingsSync,
                           core::form::kSettingsActions,
                           core::form::kSettingsDebug,
                           core::form::kSettingsGPS,
                           core::form::kFMXMSettings,
                           core::form::kSettingsVisuals};
    for (int tab = 1; tab <= 11; ++tab) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(f.at("tab." + std::to_string(tab)), pages[tab]);
    }
    const std::string log = installed.read("debug.log");
    EXPECT_EQ(log.find("is not available"), std::string::npos) << log;

    // Done applied the clock bar box and the skin.
    EXPECT_EQ(f.at("apply.daylist"), kSecondSkin);
    EXPECT_EQ(f.at("applied.showclock"), "0");
    EXPECT_EQ(f.at("applied.clock"), "0") << "the menu's clock bar went";
    EXPECT_EQ(installed.ini("ShowClock"), "false");
    EXPECT_EQ(f.at("applied.skin").rfind(kSecondSkin, 0), 0u) << f.at("applied.skin");
    EXPECT_EQ(installed.ini("CurrentSkin").rfind(kSecondSkin, 0), 0u);

    // Exit App: refused while the pass runs, then ends the program.
    EXPECT_EQ(f.at("update.asked"), "Update the Drivolantix database now?");
    EXPECT_EQ(f.at("exit.refusals"), "1");
    EXPECT_EQ(f.at("exit.caption"), "Please wait for the database to finish.");
    EXPECT_EQ(f.at("exit.still"), "1");
    EXPECT_EQ(f.at("exit.pressed"), "1");
    EXPECT_EQ(installed.ini("CurrentSelectID"), "0");
    EXPECT_EQ(log.find("Drivolantix Error"), std::string::npos) << log;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--front-end") == 0) {
        return frontEnd(argv[2], argv[3]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
