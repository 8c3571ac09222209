// The visualisation page on the headless display with the default skin's
// program folder, a recording player window and scripted dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ControllerInstalled.h"
#include "MenuFixture.h"
#include "ScriptedRandom.h"
#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "dxamp/visualisation.h"
#include "dxamp/winampini.h"
#include "platform/ipc/Protocol.h"
#include "platform/ipc/fake_window.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "playerlink/protocol.h"
#include "settingsui/visuals/settingsVisuals.h"
#include "support/WidgetDriver.h"

namespace {

namespace fs = std::filesystem;
using settingsui::settingsVisuals;

constexpr ui::Color kFront(127, 255, 0);  // the face toward the viewer at the start

// Reads in binary, so that the CR LF line ends of winamp.ini reach the comparison unchanged. A
// file that cannot be opened gives nullopt, which keeps a missing file apart from an empty one.
std::optional<std::string> slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The members are built in the order written and destroyed in reverse, and several need that
// order: the environment variable takes the path of the temporary directory above it, the player
// window exists before the constructor body looks for it, and the page is gone before the loop and
// the dialogs it was given to work with.
struct VisualsPage : ::testing::Test {
    testsupport::MenuFixture menu{{1024, 768}};
    testsupport::TempDir runtime;
    testsupport::ScopedEnv runtimeEnv{"DRIVOLANTIX_RUNTIME_DIR", runtime.path().string()};
    testsupport::FakeWindow player{};
    core::cWinamp winamp{menu.loop};
    testsupport::ControllerInstalled controllerInstalled{winamp};
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogService dialogsInstalled{dialogs};
    settingsVisuals page{menu.loop};
    // Borrowed: the constructor hands the object itself to the page, so this may be read only
    // while the page keeps that source.
    testsupport::ScriptedRandom* random = nullptr;

    VisualsPage() {
        winamp.WinAMP_FindWindow();
        // One random change draws eight values. At 0.999 each speed comes out at its highest, 8
        // for the backdrop and 2 for the title, which sets a change apart from the starting speed
        // of 1.
        auto r = std::make_unique<testsupport::ScriptedRandom>(
            std::vector<double>{0.999, 0.999, 0.999, 0.999, 0.999, 0.999, 0.999, 0.999});
        random = r.get();
        page.setRandomSource(std::move(r));
    }
    void load() {
        page.move({0, 60, 1024, 600});
        page.Load();
    }
    std::string ini() const { return menu.folder.file("winamp.ini"); }
    // The commands the player window was sent.
    std::vector<int32_t> commands() const {
        // Messages other than kWmCommand are skipped, so the tests compare commands alone, in the
        // order sent and with repeats kept.
        std::vector<int32_t> out;
        for (const ipc::Message& m : player.messages()) {
            if (m.msg == ipc::kWmCommand) {
                out.push_back(m.wParam);
            }
        }
        return out;
    }
    ui::Color centre() const {
        const ui::Image& s = page.pic3D.surface();
        return s.pixel(s.width() / 2, s.height() / 2);
    }
};

TEST_F(VisualsPage, LoadListsTheNotesAndShowsThePlugInOfWinampIni) {
    struct Case {
        const char* notes;  // nullptr: no VNFO.dat
        std::vector<std::string> listed;
    };
    // A line end closes a row and does not open another: the trailing CR LF of the second case
    // adds no third row, while the blank line inside the third case is kept and its last line
    // counts without a line end.
    const Case cases[] = {
        {nullptr, {}},
        {"AVS: big and slow\r\nMilkdrop\r\n", {"AVS: big and slow", "Milkdrop"}},
        {"one\n\ntwo", {"one", "", "two"}},
    };
    menu.folder.write("winamp.ini", "[Winamp]\r\nvisplugin_name=vis_avs.dll\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes ? c.notes : "(none)");
        fs::remove(menu.folder.file("VNFO.dat"));
        if (c.notes != nullptr) {
            menu.folder.write("VNFO.dat", c.notes);
        }
        load();
        EXPECT_EQ(core::settings().CurrentForm, "settingsVisuals");
        std::vector<std::string> listed;
        for (int i = 0; i < page.List1.ListCount(); ++i) {
            listed.push_back(page.List1.List(i));
        }
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(page.txtVisDLL.Text(), "vis_avs.dll");
        EXPECT_FALSE(page.picVis.empty()) << "the backdrop picture of the default skin";
        // The next case loads the same page again, so the list has to be built anew and not added
        // to.
        ASSERT_TRUE(page.Unload());
    }
}

TEST_F(VisualsPage, TimersRunFromLoadToUnloadAndEveryLoadStartsAfresh) {
    // Small, so that a second of frames is quick to draw.
    page.move({0, 0, 400, 240});
    page.Load();
    menu.loop.advance(std::chrono::milliseconds(1000));
    // A frame a millisecond, each turning the cube a degree; one random change.
    EXPECT_EQ(page.renderer->RotateX(), 1000 - 720);
    EXPECT_EQ(page.renderer->RotateZ(), 1000 - 720);
    EXPECT_EQ(random->reseeds, 1);
    EXPECT_EQ(page.motion.backX.up, 8);
    EXPECT_EQ(page.motion.titleY.down, 2);
    ASSERT_TRUE(page.Unload());
    EXPECT_EQ(page.renderer, nullptr);
    EXPECT_FALSE(page.cTmr.enabled());
    EXPECT_FALSE(page.tmrRnd.enabled());
    // Were the timers still running, two more seconds would reseed again; the count has to stay at
    // the one from before Unload.
    menu.loop.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(random->reseeds, 1);

    // The same page object is loaded again, so angle, position and speeds must be set back; the
    // speeds of 8 and 2 from the random change may not survive.
    page.Load();
    ASSERT_NE(page.renderer, nullptr);
    EXPECT_EQ(page.renderer->RotateX(), 0);
    EXPECT_EQ(page.motion.backX.pos, 0);
    EXPECT_EQ(page.motion.backX.up, 1);
    EXPECT_EQ(page.motion.titleY.down, 1);
    EXPECT_TRUE(page.cTmr.enabled());
    EXPECT_TRUE(page.tmrRnd.enabled());
}

TEST_F(VisualsPage, FrameDrawsCubeAndTitleAndAClickTogglesOutlines) {
    load();
    // The handler is called by hand and the loop is not advanced, so the test decides when each
    // frame is drawn.
    page.cTmr_Timer();
    EXPECT_EQ(centre(), kFront);
    // The title after its first step, at (-1, -1): white, then black over it
    // one pixel down and right.
    const ui::Image& s = page.pic3D.surface();
    bool white = false;
    bool black = false;
    // It is enough that both colours occur somewhere in the top left corner, so the check does not
    // depend on the shapes of the letters.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            white = white || s.pixel(x, y) == ui::Color::white();
            black = black || s.pixel(x, y) == ui::Color::black();
        }
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);

    const bool filled[] = {false, true};
    for (bool fill : filled) {
        // The first click gives outlines, the second brings the filled faces back. A new frame has
        // to be drawn before the pixel is read, because the check is on the picture and not only
        // on the flag.
        widgetdriver::tap(page.pic3D);
        EXPECT_EQ(page.renderer->WireFrame, !fill);
        page.cTmr_Timer();
        EXPECT_EQ(centre() == kFront, fill);
    }
}

TEST_F(VisualsPage, ResetAsksAndRewritesOnlyAnExistingWinampIni) {
    struct Case {
        const char* what;
        int answer;
        bool exists;
        bool rewritten;
    };
    const Case cases[] = {
        {"No keeps the file", ui::vbNo, true, false},
        {"Yes with no file makes none", ui::vbYes, false, false},
        {"Yes rewrites it", ui::vbYes, true, true},
    };
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ini());
        if (c.exists) {
            menu.folder.write("winamp.ini", "[Winamp]\r\nvisplugin_name=mine\r\n");
        }
        // The answer is queued first, because the question is asked and answered within the tap.
        menu.folder.messageBox().answer(c.answer);
        widgetdriver::tap(page.Command2);
        ASSERT_FALSE(menu.folder.messageBox().shown().empty());
        EXPECT_EQ(menu.folder.messageBox().shown().back().prompt, "Are you sure?");
        EXPECT_EQ(menu.folder.messageBox().shown().back().title, "Warning");
        const std::optional<std::string> now = slurp(ini());
        // Whether the file exists may not change: No deletes nothing and Yes creates nothing. An
        // existing file is compared as a whole with the default text for this program folder, so a
        // partly rewritten one would not pass as rewritten.
        EXPECT_EQ(now.has_value(), c.exists);
        if (now) {
            EXPECT_EQ(*now == core::DefaultWinampText(core::AppPath().string()), c.rewritten);
        }
    }
    EXPECT_TRUE(commands().empty()) << "the player is not told";
}

TEST_F(VisualsPage, BrowseStoresTheFileNameAndClosesThePlayerButACancelChangesNothing) {
    struct Case {
        const char* chosen;  // "": cancelled
        const char* box;
        const char* stored;
        bool closed;
    };
    // The cases share one loaded page and one winamp.ini, so their order matters: the cancelled
    // third case must still find the "scope" of the second in both box and file. The first two
    // show that the folder is cut off at backslashes as well as at slashes.
    const Case cases[] = {
        {"C:\\plugins\\vis_example.dll", "vis_example.dll", "vis_example.dll", true},
        {"/opt/dx/plugins/scope", "scope", "scope", true},
        {"", "scope", "scope", false},
    };
    menu.folder.write("winamp.ini", "[Winamp]\r\nvisplugin_name=vis_old.dll\r\n");
    load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Messages and dialogs are cleared for each case, so that the commands and the dialog
        // count below belong to this tap alone.
        player.clearMessages();
        dialogs.clear();
        dialogs.answerFile(c.chosen);
        widgetdriver::tap(page.Command3);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].preset, menu.folder.file("plugins"));
        EXPECT_EQ(page.txtVisDLL.Text(), c.box);
        EXPECT_EQ(core::ReadINI(ini(), "Winamp", "visplugin_name", core::iniText).toString(), c.stored);
        EXPECT_EQ(commands(), c.closed ? std::vector<int32_t>{dxamp::kClose} : std::vector<int32_t>{});
    }
}

TEST_F(VisualsPage, ThePlayerTakesTheChosenPlugInOnItsNextStart) {
    menu.folder.write("plugins/bars", "showfreqs=mode=bar\n");
    core::MakeWinampFile();
    load();
    dialogs.answerFile(menu.folder.file("plugins/bars"));
    widgetdriver::tap(page.Command3);
    const dxamp::WinampSettings read = dxamp::readWinampSettings(ini());
    EXPECT_EQ(read.visPluginName, "bars");
    std::string note;
    // The stored name is looked up in the plugins folder, and the result is the text of that file
    // without its line end. The call needs the note as an output; its content is not checked here.
    EXPECT_EQ(dxamp::chooseVisualisation(menu.folder.path() / "plugins", read.visPluginName, note),
              "showfreqs=mode=bar");
}

TEST_F(VisualsPage, PreferencesAsksThePlayerForItsWindow) {
    load();
    widgetdriver::tap(page.btnWinampPrefs);
    EXPECT_EQ(commands(), std::vector<int32_t>{dxamp::kPreferences});
}

}  // namespace
