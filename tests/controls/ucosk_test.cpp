/*
 * Tests the on-screen keyboard: typing and shift, the OK and escape callbacks, moving the
 * selection, key colours, and the layout. Input arrives as a key index through KeyClick, as a
 * hardware code through ClickIt, or as a touch that is first matched to a key rectangle. The
 * Keyboard helper lays the control out and records its callbacks. Key rectangles are in twips but
 * the control's size and the pointer are in pixels, so tests convert by 15, or by 12 at 120 DPI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/UCOSK.h"
#include "platform/display/Gamma.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Form.h"

namespace {

// Keys 0 to 39 form four rows of ten, with OK at the end of the third. Keys 40 to 43 are the wider
// ones of the bottom row.
constexpr int kShift = 40, kSpace = 41, kBack = 42, kEsc = 43, kOk = 29;

// The callbacks hold a pointer to this object, so it must not be copied or moved once built.
struct Keyboard {
    Keyboard() {
        // 6420 twips are 428 pixels, which gives ten keys of 642 twips. The width has to be set
        // before UCResize, which computes the key rectangles from it.
        osk.setWidth(6420 / 15);
        osk.UCResize();
        osk.HitOkButton = [this](std::string& s) { submitted.push_back(s); };
        osk.doquit = [this] {
            ++quits;
            // The text is read inside the callback because the test is about its state at that
            // moment.
            textAtQuit = osk.UserText();
        };
    }
    // Presses keys by caption, as a touch would.
    void type(const std::vector<std::string>& captions) {
        // Captions must match exactly, and an unknown one is skipped without a failure. The shift
        // key reads "SHIFT" while on and "Shift" while off, so a list of keys has to name the
        // state it meets.
        for (const auto& c : captions) {
            for (int i = 0; i < controls::UCOSK::kKeyCount; ++i) {
                if (osk.keyCaption(i) == c) {
                    osk.KeyClick(i);
                    break;
                }
            }
        }
    }
    ui::Form form{"keyboardhost"};
    controls::UCOSK osk{form};
    std::vector<std::string> submitted;
    int quits = 0;
    // The starting value differs from an empty text, so a doquit that never ran cannot pass for
    // one that found the text emptied.
    std::string textAtQuit = "unset";
};

TEST(UCOSK, TypingFollowsTheShiftRules) {
    struct Case {
        std::string start;  // set with SetValue when not "-"
        std::vector<std::string> keys;
        std::string text;
        bool shift;
    };
    // Shift is on at the start, and a letter or digit uses it up: "5" then "A" gives "5a". Space
    // and backspace turn it on, so "A", space, "B" gives "A B". After SetValue("Abc") it is off,
    // as the added "d" shows.
    const std::vector<Case> cases = {
        {"-", {"Q"}, "Q", false},
        {"-", {"Q", "W"}, "Qw", false},
        {"-", {"SPACE"}, " ", true},
        {"-", {"<X"}, "", true},
        {"ab c", {"<X"}, "ab ", true},
        {"ab c", {"<X", "<X"}, "ab", true},
        {"Abc", {"D"}, "Abcd", false},
        {"-", {"SHIFT", "A"}, "a", false},
        {"-", {"SHIFT", "Shift", "A"}, "A", false},
        {"-", {"5", "A"}, "5a", false},
        {"-", {"A", "SPACE", "B"}, "A B", false},
    };
    for (const auto& c : cases) {
        Keyboard k;
        if (c.start != "-") {
            k.osk.SetValue(c.start);
        }
        k.type(c.keys);
        EXPECT_EQ(k.osk.UserText(), c.text) << c.start << " " << c.keys.front();
        EXPECT_EQ(k.osk.ShiftOn(), c.shift) << c.start << " " << c.keys.front();
        EXPECT_EQ(k.osk.keyCaption(kShift), c.shift ? "SHIFT" : "Shift");
    }
}

TEST(UCOSK, OkAndEscapeHandTheTextOver) {
    Keyboard k;
    k.type({"H", "I"});
    k.osk.MoveRight();
    const int selected = k.osk.SelectedIndex();
    k.osk.KeyClick(kOk);
    EXPECT_EQ(k.submitted, std::vector<std::string>{"Hi"});
    EXPECT_EQ(k.osk.UserText(), "Hi");
    EXPECT_EQ(k.osk.SelectedIndex(), selected);
    // White is the highlight colour here, as the selection colour starts out white. OK removes the
    // highlight but leaves the selected index where it was.
    for (int i = 0; i < controls::UCOSK::kKeyCount; ++i) {
        EXPECT_NE(k.osk.keyColor(i), ui::kOleWhite) << "no key highlighted after OK: " << i;
    }
    k.osk.KeyClick(kEsc);
    EXPECT_EQ(k.quits, 1);
    EXPECT_EQ(k.textAtQuit, "") << "the text is emptied before doquit";

    Keyboard k2;
    // Nine steps right reach key 9, and two steps down go by way of 19 to 29, the OK key.
    for (int i = 0; i < 9; ++i) {
        k2.osk.MoveRight();
    }
    k2.osk.MoveDown();
    k2.osk.MoveDown();
    ASSERT_EQ(k2.osk.SelectedIndex(), kOk);
    k2.osk.ClickIt();
    EXPECT_EQ(k2.submitted.size(), 1u) << "ClickIt without a code presses the selected key";
}

TEST(UCOSK, HardwareCodesTypeLettersAndDigitsOnly) {
    Keyboard k;
    k.osk.SetValue("");
    // Code 97 is no letter or digit key here, although it is a small "a" in ASCII. 65 is the A key
    // and 50 the 2 key.
    k.osk.ClickIt(97);
    EXPECT_EQ(k.osk.UserText(), "");
    k.osk.ClickIt(65);
    k.osk.ClickIt(50);
    EXPECT_EQ(k.osk.UserText(), "A2");
    EXPECT_FALSE(k.osk.ShiftOn());
}

TEST(UCOSK, BackspaceOnEmptyTextSelectsIt) {
    Keyboard k;
    // With nothing to delete the press still counts as one: the key becomes the selected and
    // highlighted one.
    k.osk.KeyClick(kBack);
    EXPECT_EQ(k.osk.UserText(), "");
    EXPECT_EQ(k.osk.SelectedIndex(), kBack);
    EXPECT_EQ(k.osk.HighlightIndex(), kBack);
}

TEST(UCOSK, LayoutMathsForTheStandardWidth) {
    Keyboard k;
    for (int col = 0; col < 10; ++col) {
        EXPECT_DOUBLE_EQ(k.osk.keyRect(col).left, 642.0 * col);
        EXPECT_DOUBLE_EQ(k.osk.keyRect(col).width, 642.0);
        EXPECT_DOUBLE_EQ(k.osk.keyRect(col).height, 642.0);
    }
    // The bottom keys line up with the columns above: space starts at 3 * 642 = 1926, backspace at
    // 7 * 642 = 4494 and escape at 8 * 642 = 5136. The four widths together fill the whole 6420.
    EXPECT_EQ(k.osk.keyRect(33).left, k.osk.keyRect(kSpace).left);
    EXPECT_DOUBLE_EQ(k.osk.keyRect(kSpace).left, 1926.0);
    EXPECT_EQ(k.osk.keyRect(37).left, k.osk.keyRect(kBack).left);
    EXPECT_DOUBLE_EQ(k.osk.keyRect(kBack).left, 4494.0);
    EXPECT_EQ(k.osk.keyRect(38).left, k.osk.keyRect(kEsc).left);
    EXPECT_DOUBLE_EQ(k.osk.keyRect(kEsc).left, 5136.0);
    EXPECT_DOUBLE_EQ(k.osk.keyRect(kShift).width + k.osk.keyRect(kSpace).width + k.osk.keyRect(kBack).width +
                         k.osk.keyRect(kEsc).width,
                     6420.0);
    // The hidden caption line still counts: keys start below two lines.
    const double line = k.osk.keyRect(0).top / 2.15;
    EXPECT_GT(line, 0);
    // 3210 twips are five key rows of 642. The height is held in whole pixels, so a difference of
    // one pixel, 15 twips, is allowed.
    EXPECT_NEAR(k.osk.height() * 15.0, 3210 + 2.15 * line, 15.0);
    EXPECT_EQ(k.osk.keyRect(0).top, k.osk.keyRect(9).top);
    EXPECT_EQ(k.osk.keyColor(0), ui::kOleWhite);
    EXPECT_EQ(k.osk.SelectedIndex(), 0);
}

TEST(UCOSK, MovesFollowTheKeyEdges) {
    struct Case {
        int from;
        char move;  // L R U D
        int to;
    };
    // Moves stop at the edges instead of wrapping. Down and up are not always opposites around the
    // wide bottom keys: 36 leads down to space, but up from space leads to 33, the key above its
    // left edge.
    const std::vector<Case> cases = {
        {9, 'R', 9},        {0, 'L', 0},       {4, 'U', 4},      {kEsc, 'D', kEsc}, {31, 'D', kShift},
        {33, 'D', kSpace},  {36, 'D', kSpace}, {37, 'D', kBack}, {38, 'D', kEsc},   {39, 'D', kEsc},
        {kShift, 'U', 30},  {kSpace, 'U', 33}, {kBack, 'U', 37}, {kEsc, 'U', 38},   {kShift, 'R', kSpace},
        {kEsc, 'L', kBack}, {15, 'D', 25},     {15, 'U', 5},     {15, 'L', 14},     {15, 'R', 16},
    };
    for (const auto& c : cases) {
        Keyboard k;
        k.osk.ClearInput();
        // Walk to the start key: down to its row, then right.
        while (k.osk.SelectedIndex() != c.from) {
            // The walk starts at key 0 and goes down the first column before it goes right. Key 15
            // is reached by one step down to 10 and five to the right; the bottom row counts as
            // row 4.
            const int row = c.from < 40 ? c.from / 10 : 4;
            if (k.osk.SelectedIndex() / 10 < row && k.osk.SelectedIndex() < 40) {
                k.osk.MoveDown();
            } else {
                k.osk.MoveRight();
            }
        }
        switch (c.move) {
            case 'L':
                k.osk.MoveLeft();
                break;
            case 'R':
                k.osk.MoveRight();
                break;
            case 'U':
                k.osk.MoveUp();
                break;
            default:
                k.osk.MoveDown();
        }
        EXPECT_EQ(k.osk.SelectedIndex(), c.to) << c.from << c.move;
    }
}

TEST(UCOSK, HighlightMovesAndKeepsColours) {
    Keyboard k;
    k.osk.MoveRight();
    EXPECT_EQ(k.osk.HighlightIndex(), 1);
    EXPECT_EQ(k.osk.keyColor(1), ui::kOleWhite) << "selection colour equals the back colour: white";
    EXPECT_EQ(k.osk.keyColor(0), ui::kOleButtonFace);
    k.osk.setSelectionBoxClr(0x0000FF);
    // A new selection colour shows at the next move, when a key is highlighted again.
    k.osk.MoveRight();
    EXPECT_EQ(k.osk.keyColor(2), 0x0000FFu);
    k.osk.setBackColor(0x00FF00);
    EXPECT_EQ(k.osk.keyColor(5), ui::kOleButtonFace) << "keys take a new back colour at the next layout";
    k.osk.UCResize();
    EXPECT_EQ(k.osk.keyColor(5), 0x00FF00u);
}

TEST(UCOSK, KeyIndexOutOfRangeFailsToTheCaller) {
    Keyboard k;
    EXPECT_THROW(k.osk.KeyClick(44), runtime::Error);
    // The highlight is removed before the index fails, so a caller that catches the error is left
    // with key 0 no longer highlighted.
    EXPECT_NE(k.osk.keyColor(0), ui::kOleWhite) << "the highlight was already taken off";
}

TEST(UCOSK, TouchPressesTheKeyUnderThePointer) {
    Keyboard k;
    const auto r = k.osk.keyRect(12);  // "E"
    // The middle of the key in twips divided by 15 gives the pointer position in pixels.
    ui::Point p{int((r.left + r.width / 2) / 15), int((r.top + r.height / 2) / 15)};
    int backgroundClicks = 0;
    k.osk.Click = [&] { ++backgroundClicks; };
    k.osk.onMouseDown({ui::vbLeftButton, 0, p});
    EXPECT_EQ(k.osk.UserText(), "E") << "acts on the press";
    k.osk.onMouseUp({ui::vbLeftButton, 0, p});
    // Release and click after a key press must neither type again nor reach Click, which is meant
    // for the background.
    k.osk.onClick();
    EXPECT_EQ(backgroundClicks, 0);
    EXPECT_EQ(k.osk.keyAt({1, 1}), -1) << "the text lines are background";
}

// In twips the keyboard reads the display's scale: 6420 twips are 535
// pixels at 120 DPI, and the keys keep their layout in twips.
TEST(UCOSK, TwipsFollowTheLogicalDpi) {
    // The scale is changed before the keyboard is built and is restored when the test ends.
    display::ScopedLogicalDpi dpi({120, 120});
    Keyboard k;
    // At 120 DPI a pixel is 1440 / 120 = 12 twips, so 535 pixels are 6420 twips. The helper has
    // set 428 pixels, hence the new width and layout.
    k.osk.setWidth(535);
    k.osk.UCResize();
    EXPECT_FLOAT_EQ(k.osk.ScaleWidth(), 6420.0f);
    EXPECT_DOUBLE_EQ(k.osk.keyRect(kSpace).left, 1926.0);
    const double line = k.osk.keyRect(0).top / 2.15;
    EXPECT_NEAR(k.osk.height() * 12.0, 3210 + 2.15 * line, 12.0);
    const auto r = k.osk.keyRect(kEsc);
    // The pointer is converted with 12 here; with 15 the point would fall to the left of and above
    // the escape key's middle.
    k.osk.onMouseDown(
        {ui::vbLeftButton, 0, {int((r.left + r.width / 2) / 12), int((r.top + r.height / 2) / 12)}});
    EXPECT_EQ(k.quits, 1) << "the key under the pointer";
}

}  // namespace
