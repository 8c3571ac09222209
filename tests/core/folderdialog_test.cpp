/*
 * Checks folderdialog with a replaced dialog service: ScopedDialogService installs either a
 * scripted answer or a picker that throws. The result is judged by the returned text and by the
 * message boxes that ProgramFolder records. A cancel and an error both return an empty string, so
 * only the message box tells them apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/folderdialog.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Form.h"
#include "platform/ui/widgets/Dialogs.h"
#include "support/ProgramFolder.h"

namespace {

struct BrokenPicker : ui::DialogService {
    std::string pickFile(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::string pickFolder(const std::string&) override { throw runtime::makeError(5); }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

TEST(folderdialog, ThePickedFolderCutAtANulOrEmptyWhenCancelled) {
    testsupport::ProgramFolder folder;
    ui::ScriptedDialogs script;
    ui::ScopedDialogService installed(script);
    ui::Form owner("settings");
    // The explicit length 15 keeps the three NULs after the 12 characters of the path; a plain
    // literal would end at the first one.
    script.answerFolder(std::string("/media/music\0\0\0", 15));
    EXPECT_EQ(core::folderdialog(owner, "Select your music folder"), "/media/music");
    // No second answer is scripted, which counts as a cancelled dialog.
    EXPECT_EQ(core::folderdialog(owner, "again"), "");
    ASSERT_EQ(script.asked().size(), 2u);
    EXPECT_EQ(script.asked()[0].title, "Select your music folder");
    EXPECT_TRUE(folder.messageBox().shown().empty());
}

TEST(folderdialog, AnErrorGoesToTheFatalReport) {
    testsupport::ProgramFolder folder;
    BrokenPicker broken;
    ui::ScopedDialogService installed(broken);
    ui::Form owner("settings");
    EXPECT_EQ(core::folderdialog(owner, "Select"), "");
    ASSERT_EQ(folder.messageBox().shown().size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(
        folder.messageBox().shown()[0].prompt.rfind("An error occured in modFunctions.folderdialog    : ", 0),
        0u)
        << folder.messageBox().shown()[0].prompt;
}

}  // namespace
