/*
 * Checks that forms are found by name, that the registry reports when the last loaded form goes,
 * and that message boxes can be answered by a script. The registry is shared by the whole program,
 * so each registry test unloads its forms and the first also removes its callback.
 */
#include <gtest/gtest.h>

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"

namespace {

class TestForm : public ui::Form {
public:
    using Form::Form;
    int loads = 0;
    bool refuse = false;
    std::function<void()> onUnload;

protected:
    void Form_Load() override { ++loads; }
    // A nonzero cancel keeps the form loaded; refuse is read at each attempt, so a test can switch
    // it between two.
    void Form_QueryUnload(int& cancel, int) override { cancel = refuse ? 1 : 0; }
    void Form_Unload(int&) override {
        if (onUnload) {
            onUnload();
        }
    }
};

}  // namespace

TEST(FormRegistry, FindsFormsByNameAndEndsWhenTheLastUnloads) {
    TestForm a("astart");
    TestForm b("drivolantix");
    // Found before any Load, and whatever the letter case.
    EXPECT_EQ(ui::forms().find("ASTART"), &a);
    EXPECT_EQ(ui::forms().find("nothing"), nullptr);
    int ended = 0;
    ui::forms().setOnEmpty([&] { ++ended; });
    a.Load();
    // Loading a loaded form does not run Form_Load again.
    a.Load();
    b.Load();
    EXPECT_EQ(a.loads, 1);
    EXPECT_TRUE(b.Unload());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(a.Unload());
    EXPECT_EQ(ended, 1);
    // The callback refers to a local variable and must not outlive this test.
    ui::forms().setOnEmpty(nullptr);
}

TEST(FormRegistry, UnloadAllCopesWithFormsThatRefuseOrUnloadOthers) {
    TestForm a("a");
    TestForm b("b");
    TestForm c("c");
    a.Load();
    b.Load();
    c.Load();
    // Makes c disappear while unloadAll is still working through the forms.
    a.onUnload = [&] { c.Unload(); };
    b.refuse = true;
    ui::forms().unloadAll();
    EXPECT_FALSE(a.loaded());
    EXPECT_TRUE(b.loaded());
    EXPECT_FALSE(c.loaded());
    // Lets b go, so no loaded form is left for later tests.
    b.refuse = false;
    b.Unload();
}

TEST(MessageBox, ScriptedAnswersThenTheDefaultButton) {
    ui::ScriptedMessageBox box;
    ui::ScopedMessageBoxService installed(box);
    box.answer(ui::vbNo);
    EXPECT_EQ(ui::MsgBox("Revert?", ui::vbYesNo | ui::vbQuestion, "Settings"), ui::vbNo);
    // The one scripted answer is used up, so the default button, Yes, replies.
    EXPECT_EQ(ui::MsgBox("Again?", ui::vbYesNo), ui::vbYes);
    EXPECT_EQ(ui::MsgBox("Note"), ui::vbOK);
    ASSERT_EQ(box.shown().size(), 3u);
    EXPECT_EQ(box.shown()[0].title, "Settings");
    EXPECT_EQ(box.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
}
