/*
 * Checks how text is broken to a pixel width, first through the free functions wrapText and
 * wrapPath, then through a Label that draws wrapped text and scrolls it. The wrapping tests need
 * nothing but a Font and take their widths from sample texts, so they hold no pixel numbers. The
 * label test needs a shown form on a headless desktop, because its drag and wheel go in at the
 * form and reach the label from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Font.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextWrap.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TextWrap, BreaksBetweenWordsThenInsideWhatIsTooWideAlone) {
    const ui::Font font("Arial", 12);
    struct Case {
        const char* why;
        std::string text;
        // Measured with the same font to give the wrap width, so a case says "as wide as MM" and
        // stays right if the font's metrics change.
        std::string widest;  // the width is this text's
        Lines lines;
    };
    const Case cases[] = {
        {"a text that fits stays one line",
         "Globally Disable AutoPlay",
         "Globally Disable AutoPlay",
         {"Globally Disable AutoPlay"}},
        {"blanks inside a line are the text's own; those at a break go",
         "goes low.   Refer to the file",
         "goes low.   Refer to",
         {"goes low.   Refer to", "the file"}},
        {"line breaks stay, an empty line too", "one\r\n\r\ntwo", "one", {"one", "", "two"}},
        {"a path breaks after a slash",
         "/home/driver/Music/Albums",
         "/home/driver/Mus",
         {"/home/driver/", "Music/Albums"}},
        {"a word without a slash breaks between characters", "MMMMMM", "MM", {"MM", "MM", "MM"}},
        {"a character of two bytes stays whole",
         "\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9",
         {"\xc3\xa9", "\xc3\xa9", "\xc3\xa9"}},
        {"an empty text is one empty line", "", "x", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Lines lines = ui::wrapText(font, c.text, font.textWidth(c.widest));
        EXPECT_EQ(lines, c.lines);
        // The expected lines alone would not show a wrapper that measures differently from
        // textWidth, so the width limit is checked as well.
        for (const std::string& l : lines) {
            EXPECT_LE(font.textWidth(l), font.textWidth(c.widest)) << l;
        }
    }
}

TEST(TextWrap, APathBreaksAfterAFolderBeforeABlank) {
    const ui::Font font("Arial", 12);
    const std::string path = "/media/Music collection/Albums of the road";
    // Wide enough to reach the blank after "of", so breaking there would be possible; the expected
    // break is the earlier one after the slash, which keeps the last name whole.
    const int width = font.textWidth("/media/Music collection/Albums of");
    EXPECT_EQ(ui::wrapPath(font, path, width), (Lines{"/media/Music collection/", "Albums of the road"}));
    EXPECT_EQ(ui::wrapPath(font, "/media", width), Lines{"/media"});
}

// Members are built in this order and destroyed in reverse: the loop needs the clock, the desktop
// the loop, and the form is handed no desktop, so the installed one stands before it.
struct LabelScreen {
    LabelScreen() : desktop(loop, ui::makeHeadlessBackend({320, 240})) { form.Show(); }
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::ScopedDesktop installed{desktop};
    ui::Form form{"labels"};
};

// A help paragraph in a box too small for it: wrapped to the width, the
// rest reached by a finger's drag or the wheel, never cut.
TEST(Label, AWrappedTextTallerThanItsBoxScrollsByDragAndWheel) {
    LabelScreen s;
    ui::Label help(s.form);
    help.setFont(ui::Font("Arial", 12));
    help.move({10, 10, 120, 3 * help.font().lineHeight()});
    const std::string text =
        "Select how many items to show on the main menu before the list pages on to the next screen of items";
    help.setCaption(text);
    EXPECT_FALSE(help.textFits()) << "one line in a narrow box is cut";
    help.setWordWrap(true);
    EXPECT_TRUE(help.textFits());
    EXPECT_EQ(help.caption(), text) << "wrapping is the label's drawing, not its caption";
    ASSERT_GT(help.scrollRange(), 0);

    const ui::Point at{60, 30};
    s.form.mouseDown(ui::MouseInput{ui::vbLeftButton, 0, at}, 1);
    // The finger moves up 15 pixels and the text follows one for one, so scrollTop becomes 15; the
    // next move, far past the end, stops at scrollRange.
    s.form.mouseMove(ui::MouseInput{ui::vbLeftButton, 0, {at.x, at.y - 15}});
    EXPECT_EQ(help.scrollTop(), 15);
    s.form.mouseMove(ui::MouseInput{ui::vbLeftButton, 0, {at.x, at.y - 1000}});
    EXPECT_EQ(help.scrollTop(), help.scrollRange()) << "no further than the last line";
    s.form.mouseUp(ui::MouseInput{ui::vbLeftButton, 0, {at.x, at.y - 1000}});
    s.form.mouseWheel(120);
    EXPECT_LT(help.scrollTop(), help.scrollRange()) << "the wheel goes back up";

    // No scroll call is made here: the larger box alone must bring the range and the old scroll
    // position back to 0.
    help.move({10, 10, 300, 200});
    EXPECT_EQ(help.scrollRange(), 0);
    EXPECT_EQ(help.scrollTop(), 0) << "a box the text fits in shows it from the top";
}

}  // namespace
