/*
 * Puts controls on a form shown on a headless 320 x 240 display and checks their geometry, the
 * clicks they receive and single pixels read back from the screen. Each test makes its own Screen
 * first and its controls after it, so the controls are destroyed before the form they sit on. The
 * colours tell which control won a pixel, and kBack means that nothing painted over the form
 * there.
 */
#include <gtest/gtest.h>

#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Form.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"

namespace {

const ui::Color kBack(10, 20, 30);
const ui::Color kRed(220, 0, 0);
const ui::Color kGreen(0, 200, 0);

struct Screen {
    Screen() : desktop(loop, ui::makeHeadlessBackend({320, 240})) {
        form.setAutoRedraw(false);
        form.setBackColor(kBack);
    }
    ui::Color at(int x, int y) { return desktop.frame().pixel(x, y); }

    // Order matters: the loop needs the clock, the desktop needs the loop, and the form comes last
    // so that it is destroyed while the desktop is still installed.
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::ScopedDesktop installed{desktop};
    ui::Form form{"widgets"};
};

struct Clicks : ui::Control {
    using ui::Control::Control;
    int clicks = 0;
    void onClick() override { ++clicks; }
};

TEST(Frame, HidesClipsAndCarriesItsControls) {
    Screen s;
    ui::Frame frame(s.form);
    frame.setBackColor(kGreen);
    frame.move({100, 100, 50, 50});
    ui::Shape box(s.form);
    box.setOpaque(true);
    box.setBackColor(kRed);
    // 40 x 80 pixels from (30, 30) of the frame: half of it lies outside.
    frame.placeTwips(box, 30 * 15, 30 * 15, 40 * 15, 80 * 15);
    s.form.Show();
    // rect() counts in form pixels, 100 + 30 = 130, while childTwips() gives the place inside the
    // frame at 15 twips a pixel, 30 * 15 = 450.
    EXPECT_EQ(box.rect(), (ui::Rect{130, 130, 40, 80}));
    EXPECT_EQ(frame.childTwips(box), (ui::Rect{450, 450, 600, 1200}));
    EXPECT_EQ(s.at(140, 140), kRed);
    // The box reaches down to row 209 but the frame ends at row 149, so row 160 is inside the box
    // and still unpainted.
    EXPECT_EQ(s.at(140, 160), kBack) << "clipped to the frame";
    EXPECT_EQ(s.at(110, 110), kGreen);

    frame.move({0, 0, 50, 50});
    EXPECT_EQ(box.rect(), (ui::Rect{30, 30, 40, 80})) << "moves along with its frame";
    EXPECT_EQ(s.at(35, 35), kRed);
    EXPECT_EQ(s.at(140, 140), kBack);

    ui::Shape outside(s.form);
    outside.setOpaque(true);
    outside.setBackColor(kGreen);
    outside.move({0, 0, 320, 240});
    // The newest control lies on top and covers the whole screen, frame and box included.
    EXPECT_EQ(s.at(35, 35), kGreen);
    frame.ZOrder(0);
    EXPECT_EQ(s.at(35, 35), kRed) << "brought to the front with what it holds";
    // Without this the green cover would show through at (35, 35) once the frame is hidden, and
    // the kBack check below would fail.
    outside.setVisible(false);

    frame.setVisible(false);
    // visible() is the box's own flag, which hiding the frame leaves alone; shown() also depends
    // on the frame.
    EXPECT_TRUE(box.visible());
    EXPECT_FALSE(box.shown());
    EXPECT_EQ(s.at(35, 35), kBack);
    frame.setVisible(true);
    EXPECT_EQ(s.at(35, 35), kRed);
}

TEST(Frame, ControlsOfAHiddenFrameTakeNoTouches) {
    Screen s;
    ui::Frame frame(s.form);
    frame.move({0, 0, 100, 100});
    Clicks button(s.form);
    frame.placeTwips(button, 0, 0, 50 * 15, 50 * 15);
    s.form.Show();
    s.desktop.mouseDown({10, 10}, ui::vbLeftButton, 0);
    s.desktop.mouseUp({10, 10}, ui::vbLeftButton, 0);
    EXPECT_EQ(button.clicks, 1);
    // The same press and release now lands on a button whose own flag is unchanged, so the count
    // has to stay at 1.
    frame.setVisible(false);
    s.desktop.mouseDown({10, 10}, ui::vbLeftButton, 0);
    s.desktop.mouseUp({10, 10}, ui::vbLeftButton, 0);
    EXPECT_EQ(button.clicks, 1);
}

TEST(Label, AutoSizeFitsTheTextAboutItsCentreWhenCentred) {
    Screen s;
    ui::Label label(s.form);
    label.setFont(ui::Font("DejaVu Sans", 12));
    label.move({0, 200, 320, 10});
    label.setAlignment(ui::Label::Alignment::Center);
    label.setAutoSize(true);
    label.setCaption("Monday, March 7, 2005    2:05 PM");
    const ui::Size text = label.textSize();
    // Guards the comparisons below, which an unmeasured text of width 0 could meet by accident.
    ASSERT_GT(text.width, 100);
    EXPECT_EQ(label.width(), text.width);
    EXPECT_EQ(label.height(), label.font().lineHeight());
    // The label spanned 0 to 320, so its middle was 160. The tolerance allows for an odd width:
    // 201 pixels can only be centred at 159.5 or 160.5.
    EXPECT_NEAR(label.left() + label.width() / 2.0, 160, 1) << "centred where the wide label was";

    ui::Label left(s.form);
    left.move({20, 20, 300, 5});
    left.setAutoSize(true);
    left.setCaption("Loading\nRefreshing Database");
    EXPECT_EQ(left.left(), 20);
    EXPECT_EQ(left.height(), 2 * left.font().lineHeight());
}

TEST(Label, TransparentLabelsShowWhatIsBehind) {
    Screen s;
    ui::Label label(s.form);
    label.move({0, 0, 100, 30});
    label.setForeColor(ui::Color::white());
    label.setCaption("Hi");
    label.setBackColor(kRed);
    s.form.Show();
    // The point is near the lower right corner, away from the short text, so it shows the
    // background and not a letter.
    EXPECT_EQ(s.at(90, 25), kRed);
    label.setBackStyle(ui::Label::BackStyle::Transparent);
    EXPECT_EQ(s.at(90, 25), kBack);
}

// Red in the left half, fully transparent in the right. An odd width gives the spare column to the
// transparent side, as w / 2 rounds down.
ui::Picture halfTransparent(int w, int h) {
    ui::Image image(w, h, ui::Color(0, 0, 0, 0));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w / 2; ++x) {
            image.setPixel(x, y, kRed);
        }
    }
    return ui::Picture(image);
}

TEST(ImageControl, NaturalSizeOrStretchedKeepingTransparency) {
    Screen s;
    ui::ImageControl own(s.form);
    own.move({10, 10, 5, 5});
    own.setPicture(halfTransparent(20, 10));
    EXPECT_EQ(own.size(), (ui::Size{20, 10})) << "takes the picture's size";

    ui::ImageControl stretched(s.form);
    stretched.setStretch(true);
    stretched.move({100, 100, 80, 40});
    stretched.setPicture(halfTransparent(20, 10));
    EXPECT_EQ(stretched.size(), (ui::Size{80, 40})) << "keeps its own size";
    s.form.Show();
    EXPECT_EQ(s.at(12, 12), kRed);
    // Column 25 is inside the picture, which spans 10 to 29, but in its transparent half from 20
    // on. Stretched to 80 from 100, the halves meet at 140.
    EXPECT_EQ(s.at(25, 12), kBack);
    EXPECT_EQ(s.at(110, 120), kRed);
    EXPECT_EQ(s.at(170, 120), kBack);

    stretched.setPicture(ui::Picture());
    EXPECT_EQ(s.at(110, 120), kBack) << "no picture draws nothing";
}

TEST(Shape, DrawsItsBorderOnly) {
    Screen s;
    ui::Shape box(s.form);
    box.move({50, 50, 40, 30});
    box.setBorderColor(kGreen);
    box.setBorderWidth(2);
    s.form.Show();
    EXPECT_EQ(s.at(50, 50), kGreen);
    // Column 51 is the second pixel of the 2 wide border, and (89, 79) is the box's last pixel, 50
    // + 40 - 1 and 50 + 30 - 1, so the border lies inside the rectangle.
    EXPECT_EQ(s.at(51, 60), kGreen);
    EXPECT_EQ(s.at(89, 79), kGreen);
    EXPECT_EQ(s.at(70, 65), kBack);
}

}  // namespace
