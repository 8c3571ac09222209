/*
 * Checks how a thrown error turns into a report. trap and trapAtLine run a body and pass what it
 * throws to the report, attempt hands the error back to the caller, and asRuntimeError gives a
 * file system exception its error number. The report writes the text to the debug log, shows it in
 * a message box and unloads the loaded forms; for a skin error no box is shown.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/fatal.h"
#include "core/formnames.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "support/ProgramFolder.h"

namespace {

// Notes its name in a log when it is unloaded, so that a test sees which forms went and in what
// order. The log is held by reference and must outlive the form.
class LoggingForm : public ui::Form {
public:
    explicit LoggingForm(std::string name, std::vector<std::string>& log)
        : Form(std::move(name)), log_(log) {}

protected:
    void Form_Unload(int&) override { log_.push_back(name() + " unloaded"); }

private:
    std::vector<std::string>& log_;
};

}  // namespace

TEST(ReportFatalError, LogsShowsAndUnloadsEveryForm) {
    testsupport::ProgramFolder folder;
    std::vector<std::string> log;
    LoggingForm a(core::form::kStartUp, log);
    LoggingForm b(core::form::kAudioPlayer, log);
    LoggingForm hidden(core::form::kXMControl, log);
    a.Load();
    b.Load();
    hidden.Load();
    bool ended = false;
    // Called when no loaded form is left, which is how the test sees that the program would end.
    ui::forms().setOnEmpty([&] { ended = true; });

    core::ReportFatalError("An error occured in cVolume.VolumeMin ", "Overflow", 6, 0);

    // The report adds two blanks before the first colon to the one the caller's text already ends
    // with, which makes three. The last argument, 0, leaves no trace in the text.
    const std::string text = "An error occured in cVolume.VolumeMin   : Overflow :  Error number 6";
    EXPECT_EQ(folder.read("debug.log"), "3/7/2005 2:05:09 PM - " + text + "\r\n");
    ASSERT_EQ(folder.messageBox().shown().size(), 1u);
    const auto& box = folder.messageBox().shown()[0];
    EXPECT_EQ(box.prompt, text + "\r\nClick ok to terminate the application");
    EXPECT_EQ(box.title, "Drivolantix Error");
    EXPECT_EQ(box.style, ui::vbCritical);
    // The forms are unloaded in the order in which they were made and loaded.
    EXPECT_EQ(log, (std::vector<std::string>{"astart unloaded", "playmp3 unloaded", "frmXMCtl unloaded"}));
    EXPECT_FALSE(ui::forms().anyLoaded());
    EXPECT_TRUE(ended);
}

TEST(ReportFatalError, SkinErrorIsOnlyLogged) {
    testsupport::ProgramFolder folder;
    core::ReportFatalError("Layout ", "Skin Error", 5, 0);
    EXPECT_TRUE(folder.messageBox().shown().empty());
    EXPECT_NE(folder.read("debug.log").find("Layout   : Skin Error :  Error number 5"), std::string::npos);
}

TEST(Trap, RoutesTheErrorToTheReportAndAttemptReturnsIt) {
    testsupport::ProgramFolder folder;
    bool finished = core::trap("An error occured in modIni.ReadINI  ", [] { throw runtime::makeError(13); });
    EXPECT_FALSE(finished);
    EXPECT_NE(folder.read("debug.log").find("modIni.ReadINI    : Type mismatch :  Error number 13"),
              std::string::npos);
    // An exception that carries no number of its own comes back as error 51.
    auto err = core::attempt([] { throw std::runtime_error("odd"); });
    ASSERT_TRUE(err);
    EXPECT_EQ(err->number(), 51);
    // A body that throws nothing gives an empty result, which counts as false.
    EXPECT_FALSE(core::attempt([] {}));
}

// A procedure that numbers its steps names the one that failed.
TEST(Trap, TrapAtLineNamesTheStepThatFailed) {
    struct Case {
        int32_t failAt;  // 0: nothing fails
        const char* logged;
    } cases[] = {
        {0, nullptr},
        {1, "An error occured in playlists.moveup at line number 1  : Type mismatch :  Error number 13"},
        {3, "An error occured in playlists.moveup at line number 3  : Type mismatch :  Error number 13"},
    };
    for (const Case& c : cases) {
        testsupport::ProgramFolder folder;
        // The body counts its steps in a variable it gets by reference, so the count survives the
        // throw: with failAt 3 the loop is left while line is 3, and the report says "at line
        // number 3".
        const bool finished = core::trapAtLine("An error occured in playlists.moveup ", [&](int32_t& line) {
            for (line = 1; line <= 3; ++line) {
                if (line == c.failAt) {
                    throw runtime::makeError(13);
                }
            }
        });
        EXPECT_EQ(finished, c.logged == nullptr) << c.failAt;
        if (c.logged != nullptr) {
            EXPECT_NE(folder.read("debug.log").find(c.logged), std::string::npos) << folder.read("debug.log");
        } else {
            EXPECT_TRUE(folder.messageBox().shown().empty());
        }
    }
}

TEST(Trap, FileSystemErrorsAreTheirFileErrors) {
    testsupport::ProgramFolder folder;
    // A missing folder counts as a file not found. The path error is for ENOTDIR below, where a
    // part of the path is not a folder.
    auto gone = core::attempt([&] { std::filesystem::directory_iterator(folder.path() / "gone"); });
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->number(), runtime::err::kFileNotFound);
    const std::pair<int, int32_t> cases[] = {{EACCES, runtime::err::kPermissionDenied},
                                             {EIO, runtime::err::kDeviceIOError},
                                             {ENOTDIR, runtime::err::kPathNotFound}};
    for (const auto& [code, number] : cases) {
        // Built by hand from the error code, so the test needs no real device or permission
        // failure.
        const std::filesystem::filesystem_error e("directory_iterator", folder.path(),
                                                  std::error_code(code, std::generic_category()));
        EXPECT_EQ(core::asRuntimeError(e).number(), number) << code;
    }
}
