/*
 * Tests the folder, file and input dialogs in two ways: with ScriptedDialogs, which answers from a
 * prepared list, and with CanvasDialogs, which draws them on a headless desktop. Tree lays out
 * real files for the pickers and makes their folder the home folder for as long as it lives. A
 * drawn dialog blocks until it is answered, so each test posts its keys and touches to the loop
 * first and then makes the call. Touches are aimed with the help of a second dialog of the same
 * layout.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Input.h"
#include "platform/ui/widgets/CanvasDialogs.h"
#include "platform/ui/widgets/Dialogs.h"
#include "platform/ui/widgets/FolderListing.h"
#include "platform/ui/widgets/InputDialog.h"
#include "platform/ui/widgets/PickerDialog.h"

namespace fs = std::filesystem;

namespace {

using Kind = ui::FolderEntry::Kind;

TEST(ScriptedDialogs, AnswersInTurnAndRecordsWhatWasAsked) {
    ui::ScriptedDialogs script;
    ui::ScopedDialogService installed(script);
    script.answerFolder("/media/music");
    script.answerInput("Rock");
    // An empty optional is a cancelled box, unlike an empty text that was confirmed.
    script.answerInput(std::nullopt);
    EXPECT_EQ(ui::dialogs().pickFolder("Select your music folder"), "/media/music");
    EXPECT_EQ(ui::dialogs().pickFolder("again"), "") << "an empty script cancels";
    EXPECT_EQ(ui::dialogs().pickFile("Programs (*.exe)|*.exe", "/usr/bin", "Choose"), "");
    EXPECT_EQ(ui::InputBox("Name of the list", "New list", "List 1"), "Rock");
    EXPECT_EQ(ui::InputBox("Name of the list"), "") << "cancelled";
    using K = ui::ScriptedDialogs::Asked::Kind;
    const auto& asked = script.asked();
    // Calls that found no answer in the script are recorded too: two folders, one file and two
    // inputs make five.
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_EQ(asked[0].kind, K::Folder);
    EXPECT_EQ(asked[0].title, "Select your music folder");
    EXPECT_EQ(asked[2].kind, K::File);
    EXPECT_EQ(asked[2].prompt, "Programs (*.exe)|*.exe");
    EXPECT_EQ(asked[2].preset, "/usr/bin");
    EXPECT_EQ(asked[3].kind, K::Input);
    EXPECT_EQ(asked[3].prompt, "Name of the list");
    EXPECT_EQ(asked[3].title, "New list");
    EXPECT_EQ(asked[3].preset, "List 1");
}

// A folder tree under a fresh temporary folder, the home folder meanwhile.
struct Tree {
    Tree() {
        // The process id in the name keeps test programs running at the same time out of each
        // other's folders.
        root = fs::temp_directory_path() / ("dx_pickers_" + std::to_string(::getpid()));
        // An earlier run that was cut short may have left a folder of this name behind.
        fs::remove_all(root);
        fs::create_directories(root / "beta" / "inner");
        fs::create_directories(root / "Alpha");
        fs::create_directories(root / ".hidden");
        fs::create_directory_symlink(root / "Alpha", root / "link");
        for (const char* f : {"notes.txt", "setup.EXE", "run", "Alpha/song.mp3"}) {
            std::ofstream(root / f) << "x";
        }
        // The file has no extension, so only this permission can mark it as a program.
        fs::permissions(root / "run", fs::perms::owner_exec, fs::perm_options::add);
        const char* home = std::getenv("HOME");
        if (home != nullptr) {
            // Kept apart from the case of no HOME at all, so that the destructor can put back
            // either state.
            oldHome = home;
        }
        ::setenv("HOME", root.c_str(), 1);
    }
    ~Tree() {
        if (oldHome) {
            ::setenv("HOME", oldHome->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
        fs::remove_all(root);
    }
    fs::path root;
    std::optional<std::string> oldHome;
};

TEST(FolderListing, FoldersFirstLinksApartFilesByFilter) {
    Tree t;
    using E = ui::FolderEntry;
    // "setup.EXE" matches although its case differs from the filter, and "run" is taken for its
    // execute permission. The text file and the hidden folder are left out.
    EXPECT_EQ(ui::listFolder(t.root, {"*.exe"}, false), (std::vector<E>{{Kind::Folder, "Alpha"},
                                                                        {Kind::Folder, "beta"},
                                                                        {Kind::LinkedFolder, "link"},
                                                                        {Kind::File, "run"},
                                                                        {Kind::File, "setup.EXE"}}));
    EXPECT_EQ(ui::listFolder(t.root, {"*.mp3", "*.TXT"}, false).back(), (E{Kind::File, "notes.txt"}));
    // With folders alone asked for, Alpha, beta and the link remain, which makes three.
    EXPECT_EQ(ui::listFolder(t.root, {"*"}, true).size(), 3u);
    // A folder that does not exist gives an empty list and no exception.
    EXPECT_TRUE(ui::listFolder(t.root / "missing", {"*"}, false).empty());

    struct Case {
        const char* filter;
        size_t choices;
        const char* firstText;
        std::vector<std::string> firstPatterns;
    };
    // Texts and patterns take turns between the bars, and a semicolon separates patterns, with the
    // blank after it dropped. A text without a pattern takes every file, and so does an empty
    // filter, under the name "All files".
    const Case cases[] = {
        {"Programs (*.exe)|*.exe", 1, "Programs (*.exe)", {"*.exe"}},
        {"Music|*.mp3; *.ogg|All|*.*", 2, "Music", {"*.mp3", "*.ogg"}},
        {"", 1, "All files", {"*"}},
        {"Anything", 1, "Anything", {"*"}},
    };
    for (const Case& c : cases) {
        const auto filters = ui::parseFileFilter(c.filter);
        ASSERT_EQ(filters.size(), c.choices) << c.filter;
        EXPECT_EQ(filters[0].text, c.firstText) << c.filter;
        EXPECT_EQ(filters[0].patterns, c.firstPatterns) << c.filter;
    }
}

struct HeadlessDesktop {
    HeadlessDesktop() : desktop(loop, ui::makeHeadlessBackend({800, 480})) {}
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::CanvasDialogs dialogs{desktop};
    void key(int code) { desktop.keyDown(code, 0); }
    // A touch on a picker button, found on a twin of the drawn picker.
    void tap(ui::PickerDialog::Button b, bool files = false) {
        // The optional decides the kind: without a value it is a folder picker, with one a file
        // picker. The kind must be that of the picker on the screen, or the touch may miss its
        // button.
        ui::PickerDialog twin(desktop, "", "/", files ? std::optional<std::string>("") : std::nullopt);
        // The button's place is relative to the dialog, so the dialog's own corner is added to get
        // a point on the screen.
        const ui::Rect r = twin.buttonRect(b).translated(twin.rect().origin());
        const ui::Point p{r.x + r.width / 2, r.y + r.height / 2};
        desktop.mouseDown(p, ui::vbLeftButton, 0);
        desktop.mouseUp(p, ui::vbLeftButton, 0);
    }
};

TEST(CanvasDialogs, FolderPickerWalksFromHomeWithoutFollowingLinks) {
    Tree t;
    struct Case {
        const char* walk;
        std::function<void(HeadlessDesktop&)> drive;
        fs::path expected;  // empty: cancelled
    };
    using B = ui::PickerDialog;
    const Case cases[] = {
        {"into beta, choose the selected inner folder",
         [](HeadlessDesktop& h) {
             // The first Down selects Alpha and the second beta; Right goes into beta, where the
             // third Down selects inner.
             h.key(ui::vk::Down), h.key(ui::vk::Down), h.key(ui::vk::Right), h.key(ui::vk::Down);
             h.tap(B::ChooseButton);
         },
         t.root / "beta" / "inner"},
        {"into beta by touch, back up: beta stays selected",
         [](HeadlessDesktop& h) {
             // Going up selects the folder just left. Were nothing selected, Enter would not give
             // beta.
             h.key(ui::vk::Down), h.key(ui::vk::Down), h.tap(B::OpenButton), h.tap(B::UpButton);
             h.key(ui::vk::Return);
         },
         t.root / "beta"},
        {"a link is not followed: the current folder is chosen",
         [](HeadlessDesktop& h) {
             // The third entry is the link. Neither Right nor the Open button goes into it, and
             // Choose then gives the folder being shown instead of the link.
             for (int i = 0; i < 3; ++i) {
                 h.key(ui::vk::Down);
             }
             h.key(ui::vk::Right), h.tap(B::OpenButton), h.tap(B::ChooseButton);
         },
         t.root},
        {"Cancel", [](HeadlessDesktop& h) { h.tap(B::CancelButton); }, {}},
        {"Escape", [](HeadlessDesktop& h) { h.key(ui::vk::Down), h.key(ui::vk::Escape); }, {}},
    };
    for (const Case& c : cases) {
        // A new desktop for each case, so no key or selection is carried over from the one before.
        HeadlessDesktop h;
        h.loop.post([&] { c.drive(h); });
        EXPECT_EQ(h.dialogs.pickFolder("Select your music folder"), c.expected.string()) << c.walk;
    }
}

TEST(CanvasDialogs, FilePickerListsWhatTheFilterTakes) {
    Tree t;
    HeadlessDesktop h;
    h.loop.post([&] {
        // Alpha, beta, link, run, setup.EXE: the second program.
        for (int i = 0; i < 5; ++i) {
            h.key(ui::vk::Down);
        }
        h.key(ui::vk::Return);
    });
    EXPECT_EQ(h.dialogs.pickFile("Programs (*.exe)|*.exe", t.root.string(), "Choose a program"),
              (t.root / "setup.EXE").string());

    // Enter on a folder opens it; the filter's second choice takes every file.
    h.loop.post([&] {
        // The button moves on from "*.exe" to all files. The choice has to last when the folder
        // changes, since song.mp3 would not be listed under the first filter.
        h.tap(ui::PickerDialog::FilterButton, true);
        h.key(ui::vk::Down);
        h.key(ui::vk::Return);  // into Alpha
        h.key(ui::vk::Down);
        h.key(ui::vk::Return);
    });
    EXPECT_EQ(h.dialogs.pickFile("Programs|*.exe|All files|*.*", t.root.string(), "Choose"),
              (t.root / "Alpha" / "song.mp3").string());
}

TEST(CanvasDialogs, InputBoxTakesTypedKeys) {
    struct Case {
        const char* typed;
        int backspaces;
        int answerKey;
        std::optional<std::string> expected;
    };
    // Typed text goes after the preset. "List 1" has six characters, so six backspaces empty it,
    // and Enter then gives an empty text where Escape gives no value.
    const Case cases[] = {
        {" Rock", 0, ui::vk::Return, "List 1 Rock"},
        {"", 6, ui::vk::Return, ""},
        {"ab", 1, ui::vk::Escape, std::nullopt},
    };
    for (const Case& c : cases) {
        HeadlessDesktop h;
        h.loop.post([&] {
            for (const char* p = c.typed; *p != '\0'; ++p) {
                // Through unsigned char, so a byte above 127 would not become a negative key code.
                h.desktop.keyPress(static_cast<unsigned char>(*p));
            }
            for (int i = 0; i < c.backspaces; ++i) {
                h.key(ui::vk::Back);
            }
            h.key(c.answerKey);
        });
        EXPECT_EQ(h.dialogs.input("Name of the new list", "New list", "List 1"), c.expected) << c.typed;
    }
    // OK by touch, and the forms saw none of it.
    HeadlessDesktop h;
    h.loop.post([&] {
        h.desktop.keyPress('!');
        // Built with the same prompt and title as the box on the screen, so its first button, OK,
        // lies in the same place.
        ui::InputDialog twin(h.desktop, "Name of the new list", "New list", "");
        const ui::Rect r = twin.buttonRect(0).translated(twin.rect().origin());
        h.desktop.mouseDown({r.x + 5, r.y + 5}, ui::vbLeftButton, 0);
        h.desktop.mouseUp({r.x + 5, r.y + 5}, ui::vbLeftButton, 0);
    });
    EXPECT_EQ(h.dialogs.input("Name of the new list", "New list", "List 1"), "List 1!");
}

}  // namespace
