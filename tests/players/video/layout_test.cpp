/*
 * Runs the whole layout against a real skin folder and compares the places, pictures, fonts and
 * captions it leaves on the form. Places are worked out in twips and checked in pixels, and
 * pictures are compared pixel by pixel with the skin's file or the built-in drawing. Further tests
 * change the skin between two layouts, break its pictures, or force an error midway to see how far
 * the layout got. The fixture must be set up for a case before DoLayout, since that single call
 * does all the work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "MovieLayoutFixture.h"
#include "layout/skinfo.h"
#include "players/video/movieart.h"

namespace {

using movietest::MovieLayoutFixture;

ui::Rect R(int x, int y, int w, int h) {
    return {x, y, w, h};
}

// A control without a bitmap, or with one of another size, counts as different. Checking this
// first also keeps the pixel loop within both images.
bool samePixels(const ui::Picture& shown, const ui::Image& expected) {
    if (!shown.hasBitmap() || shown.image().size() != expected.size()) {
        return false;
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (shown.image().pixel(x, y) != expected.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// The expected file is looked up in the skin that is active at the time of the call, so after
// useSkinCopy the comparison is with the copy. A file that cannot be loaded gives false, not a
// match of two empty pictures.
bool isSkinPicture(const ui::Picture& shown, const std::string& file) {
    const auto expected = ui::Picture::load(layout::SkinFile(file));
    return expected && samePixels(shown, expected->image());
}

bool isBuiltIn(const ui::Picture& shown, players::movieart::Button button) {
    return samePixels(shown, players::movieart::buttonPicture(button));
}

TEST(MovieLayout, The800By480ExampleInTouchMode) {
    MovieLayoutFixture f({800, 480}, true);
    auto& m = f.m;
    m.DoLayout();
    EXPECT_TRUE(f.folder.messageBox().shown().empty());

    EXPECT_EQ(m.rect(), R(0, 0, 800, 480));
    // The button bar: 60 high, in view at 420, parked at 480.
    EXPECT_TRUE(m.frmButtonBar.visible());
    // An eighth of the height: 480 / 8 = 60, and 480 - 60 = 420. The bar is parked one bar height
    // lower, just below the screen's edge.
    EXPECT_EQ(m.ButtonBarTop, 420);
    EXPECT_EQ(m.ButtonBarRect, R(0, 420, 800, 60));
    EXPECT_EQ(m.frmButtonBar.rect(), R(0, 480, 800, 60));
    EXPECT_EQ(m.Image2.rect(), R(0, 480, 800, 60));
    // 720 twips square at 90 down; lefts 497, 2211, ... 10781 twips.
    const int lefts[7] = {33, 147, 262, 376, 490, 604, 719};
    // In slot order, so Image9 with the volume up picture comes sixth and Image8 with volume down
    // seventh.
    const ui::ImageControl* buttons[7] = {&m.Image3, &m.Image4, &m.Image5, &m.Image6,
                                          &m.Image7, &m.Image9, &m.Image8};
    const char* files[7] = {"rw.gif", "pause.gif", "ff.gif", "main.gif", "lists.gif", "vup.gif", "vdown.gif"};
    for (int k = 0; k < 7; ++k) {
        // Places are given on the form, not within the container: the parked bar's 480 plus 90
        // twips, or 6 pixels, makes 486. The size is 720 / 15 = 48.
        EXPECT_EQ(buttons[k]->rect(), R(lefts[k], 486, 48, 48)) << k;
        EXPECT_EQ(buttons[k]->container(), &m.frmButtonBar) << k;
        EXPECT_TRUE(isSkinPicture(buttons[k]->picture(), files[k])) << files[k];
    }
    EXPECT_TRUE(isSkinPicture(m.PausePic, "pause.gif"));
    EXPECT_TRUE(isSkinPicture(m.PlayPic, "play.gif"));
    EXPECT_TRUE(isSkinPicture(m.Image2.picture(), "bottombar.jpg"));

    // The info bar: as high as Vol, measured at 0, parked just above.
    const int h = m.Vol.height();
    ASSERT_GT(h, 0);
    EXPECT_EQ(m.InfoBarTop, 0);
    EXPECT_EQ(m.InfoBarRect, R(0, 0, 800, h));
    EXPECT_TRUE(m.frmInfoBar.visible());
    EXPECT_EQ(m.frmInfoBar.rect(), R(0, -h, 800, h));
    EXPECT_EQ(m.Image1.rect(), R(0, -h, 800, h));
    EXPECT_TRUE(isSkinPicture(m.Image1.picture(), "movietopbar.jpg"));
    // The title: 1200 twips in, 7200 wide, 360 high.
    EXPECT_EQ(m.lbFileTitle.rect(), R(80, -h, 480, 24));
    EXPECT_EQ(m.Vol.caption(), "     Volume  50%");
    EXPECT_EQ(m.Vol.top(), -h);
    // (12000 - 100) / 15 is 793.3. The right edge is checked because the label's width follows its
    // text.
    EXPECT_EQ(m.Vol.left() + m.Vol.width(), 793);  // 100 twips from the end
    const core::Settings& s = core::settings();
    EXPECT_EQ(m.Vol.font(), m.lbFileTitle.font());
    EXPECT_EQ(m.Vol.font().name(), s.headingbarfontname);
    EXPECT_FLOAT_EQ(m.Vol.font().size(), s.ScaleFactorY * s.headingbarfontsize);
    // The skin's colours are OLE values and have to be converted before they can be compared with
    // a control's colour.
    EXPECT_EQ(m.Vol.backColor(), ui::colorFromOle(uint32_t(s.HeadingBarBackgroundClr)));
    EXPECT_EQ(m.lbFileTitle.foreColor(), ui::colorFromOle(uint32_t(s.HeadingBarForegroundClr)));

    const ui::Control* players[] = {&m.Frame3, &m.Frame4, &m.DVD1, &m.MediaPlayer1};
    for (const ui::Control* c : players) {
        EXPECT_EQ(c->rect(), R(0, 0, 800, 480));
    }
    EXPECT_EQ(m.MediaPlayer1.container(), &m.Frame3);
    // The skin's loading picture at its own size, centred.
    EXPECT_TRUE(isSkinPicture(m.imgLoading.picture(), "loading.jpg"));
    // (800 - 400) / 2 = 200 and (480 - 120) / 2 = 180.
    EXPECT_EQ(m.imgLoading.rect(), R(200, 180, 400, 120));
    EXPECT_EQ(m.imgLoading.container(), &m.Frame4);
}

TEST(MovieLayout, The1024By768ExampleAndAgainWithoutTouchMode) {
    MovieLayoutFixture f({1024, 768}, true);
    f.m.DoLayout();
    EXPECT_EQ(f.m.ButtonBarRect, R(0, 672, 1024, 96));
    EXPECT_EQ(f.m.frmButtonBar.rect(), R(0, 768, 1024, 96));
    // 1152 twips square at 144 down; slot 1 at 521 and slot 7 at 13685 twips.
    EXPECT_EQ(f.m.Image3.rect(), R(35, 768 + 10, 77, 77));
    EXPECT_EQ(f.m.Image8.rect(), R(912, 768 + 10, 77, 77));
    EXPECT_EQ(f.m.lbFileTitle.rect().x, 102);
    EXPECT_EQ(f.m.Frame3.rect(), R(0, 0, 1024, 768));

    // Without touch mode the bar and its buttons stay as made; the bar's
    // picture is loaded all the same.
    MovieLayoutFixture g({1024, 768}, false);
    g.m.DoLayout();
    EXPECT_FALSE(g.m.frmButtonBar.visible());
    EXPECT_EQ(g.m.frmButtonBar.rect(), ui::Rect{});
    EXPECT_EQ(g.m.Image3.rect(), ui::Rect{});
    // Still the form's starting value, which shows that the bar's step was passed over.
    EXPECT_EQ(g.m.ButtonBarTop, -1);
    EXPECT_FALSE(g.m.PausePic.hasBitmap());
    EXPECT_FALSE(g.m.PlayPic.hasBitmap());
    // The form gives its buttons no pictures, so this one comes from the layout, which supplies
    // the built-in drawings even without touch mode.
    EXPECT_TRUE(isBuiltIn(g.m.Image3.picture(), players::movieart::Button::Rewind));
    EXPECT_TRUE(isSkinPicture(g.m.Image2.picture(), "bottombar.jpg"));
    EXPECT_EQ(g.m.InfoBarRect.width, 1024);
}

// A later skin without a picture keeps the earlier skin's.
TEST(MovieLayout, ASkinChangeKeepsThePicturesTheNewSkinLacks) {
    MovieLayoutFixture f({800, 480}, true);
    f.m.DoLayout();
    // Addresses are kept, not pixels. The copied skin's files are equal to the first skin's, so
    // only the same image object proves that the old picture stayed and was not loaded again.
    const ui::Image* rewind = &f.m.Image3.picture().image();
    const ui::Image* pause = &f.m.PausePic.image();
    const auto bare = f.useSkinCopy("Bare");
    // Removed after the copy became the active skin but before the second layout, which therefore
    // looks for them and finds nothing.
    for (const char* file : {"rw.gif", "pause.gif", "movietopbar.jpg", "loading.jpg"}) {
        std::filesystem::remove(bare / file);
    }
    f.m.DoLayout();
    EXPECT_EQ(&f.m.Image3.picture().image(), rewind);
    EXPECT_EQ(&f.m.PausePic.image(), pause);
    // The pause button shares its image with PausePic, so both keep the same object.
    EXPECT_EQ(&f.m.Image4.picture().image(), pause);
    EXPECT_TRUE(f.m.Image1.picture().hasBitmap());
    EXPECT_EQ(f.m.imgLoading.rect(), R(200, 180, 400, 120));
    EXPECT_TRUE(f.folder.messageBox().shown().empty());
}

// Without a pause picture ever found the pause button keeps its own; a
// picture that does not read is skipped like a missing one; a mixer
// without a maximum shows 0 %.
TEST(MovieLayout, MissingOrBrokenPicturesAndNoMixerRangeDoNotStopTheLayout) {
    MovieLayoutFixture f({800, 480}, true);
    const auto broken = f.useSkinCopy("Broken");
    // One picture is missing and the others are there but unreadable, so both ways of failing are
    // met in the same layout.
    std::filesystem::remove(broken / "pause.gif");
    for (const char* file : {"rw.gif", "movietopbar.jpg", "loading.jpg", "play.gif"}) {
        std::ofstream(broken / file, std::ios::trunc) << "not a picture";
    }
    // A maximum of 0 would mean dividing by zero; the caption must come out as 0% instead.
    f.m.mixer = {30000, 0};
    f.m.DoLayout();
    EXPECT_TRUE(f.folder.messageBox().shown().empty());
    EXPECT_FALSE(f.m.PausePic.hasBitmap());
    EXPECT_FALSE(f.m.PlayPic.hasBitmap());
    EXPECT_TRUE(isBuiltIn(f.m.Image4.picture(), players::movieart::Button::Pause));
    EXPECT_TRUE(isBuiltIn(f.m.Image3.picture(), players::movieart::Button::Rewind));
    // An intact picture after the broken ones is still loaded, so a failure costs its own button
    // alone.
    EXPECT_TRUE(isSkinPicture(f.m.Image5.picture(), "ff.gif"));
    // The info bar has no built-in picture to fall back on and stays empty, unlike the buttons and
    // the loading picture.
    EXPECT_FALSE(f.m.Image1.picture().hasBitmap());
    EXPECT_EQ(f.m.Vol.caption(), "     Volume  0%");
    // The layout ran to its end: the built-in loading picture is centred.
    EXPECT_TRUE(f.m.imgLoading.picture().hasBitmap());
    EXPECT_EQ(f.m.imgLoading.rect(), R(200, 180, 400, 120));
    EXPECT_EQ(f.m.Frame3.rect(), R(0, 0, 800, 480));
}

// A broken picture is passed over, but an unusable font size ends the layout with one message.
// What was placed before the fonts stays; nothing is undone.
TEST(MovieLayout, AnyOtherErrorEndsTheLayoutInTheFatalReport) {
    MovieLayoutFixture f({800, 480}, true);
    // Set after the fixture has loaded the skin, so the layout is what meets the 0.
    core::settings().headingbarfontsize = 0;
    f.m.DoLayout();
    ASSERT_EQ(f.folder.messageBox().shown().size(), 1u);
    EXPECT_NE(f.folder.messageBox().shown()[0].prompt.find("There has been an error in playmovie.DoLayout"),
              std::string::npos);
    // Stopped at the fonts: the bars placed, the players not.
    EXPECT_EQ(f.m.ButtonBarTop, 420);
    EXPECT_EQ(f.m.InfoBarTop, -1);
    EXPECT_EQ(f.m.Frame3.rect(), ui::Rect{});
}

// The shipped skin carries every picture the video layout loads.
TEST(MovieLayout, TheDefaultSkinHasEveryPictureTheLayoutLoads) {
    const std::filesystem::path skin = std::filesystem::path(DX_ASSETS_DIR) / "skins" / "Zoveze";
    for (const char* picture : {"movietopbar.jpg", "bottombar.jpg", "rw.gif", "pause.gif", "play.gif",
                                "ff.gif", "main.gif", "lists.gif", "vup.gif", "vdown.gif", "loading.jpg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(skin / picture)) << picture;
        EXPECT_TRUE(ui::Picture::load(skin / picture).has_value()) << picture;
    }
}

}  // namespace
