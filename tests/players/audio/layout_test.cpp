/*
 * Pins the player window's geometry and pictures to worked figures. The button grid is checked as
 * plain arithmetic in twips, then DoLayout runs on a started player and its rectangles are
 * compared in whole pixels, with and without touch mode and the clock line. The remaining tests
 * cover list colours and skin pictures: which one the source button shows, what stays when a skin
 * lacks a file, and whether the shipped skin is complete. Settings that steer the layout are set
 * before DoLayout runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlayerFixture.h"
#include "players/audio/playmp3_layoutmath.h"

namespace {

using testsupport::PlayerFixture;

// The last two figures are width and height, not the right and bottom edges.
ui::Rect R(int x, int y, int w, int h) {
    return {x, y, w, h};
}

TEST(Playmp3Layout, TheButtonGridOf800PixelsInTwips) {
    // The bar's height as the figures give it and as a whole pixel.
    for (double bar : {600.0 / 7.0, 86.0}) {
        // At 15 twips to the pixel, 800 pixels are 12000 twips. A seventh of that is 1714 in whole
        // twips, an eighth is 1500, and H7 is half of C7. Both bar heights must give the same
        // grid, so rounding the bar to a pixel moves no button.
        const players::TouchBarGrid g = players::touchBarGrid(800 * 15, bar, 15);
        EXPECT_EQ(g.C7, 1714);
        EXPECT_EQ(g.C8, 1500);
        EXPECT_EQ(g.H7, 857);
        EXPECT_DOUBLE_EQ(g.buttonTop, 135);
        EXPECT_DOUBLE_EQ(g.buttonSize, 1032);
        // Each bottom button is centred in its column: 857 - 1032 / 2 = 341, and every further one
        // lies 1714 to the right.
        const double bottom[] = {341, 2055, 3769, 5483, 7197, 8911, 10625};
        const double upper[] = {127, 1627, 3127, 4627, 6127, 7627, 9127, 10627};
        for (size_t k = 0; k < 7; ++k) {
            EXPECT_DOUBLE_EQ(g.bottomLeft[k], bottom[k]) << k;
        }
        for (size_t k = 0; k < 8; ++k) {
            // For k = 0 the column's centre is 750 and the button's is 127 + 516 = 643, hence the
            // 107 below.
            EXPECT_DOUBLE_EQ(g.upperLeft[k], upper[k]) << k;
            // The pop-up row sits H7 - C8/2 left of its columns' centres.
            EXPECT_DOUBLE_EQ((k + 0.5) * g.C8 - (g.upperLeft[k] + g.buttonSize / 2), 107);
        }
    }
}

// The figures of 800 x 600 in touch mode with the clock, to the pixel.
TEST(Playmp3Layout, The800By600ExampleInTouchModeWithTheClock) {
    PlayerFixture p({800, 600}, true);
    core::settings().ShowClock = true;
    p.start();
    // The pixel figures below hold only at scale 1, so the test stops here if the scale differs.
    ASSERT_FLOAT_EQ(core::settings().ScaleFactorY, 1.0f);
    players::playmp3& m = *p.player;
    // Any value but 0 would do; it makes the reset by DoLayout visible.
    m.coverRotation.CoverCycle = 7;
    m.DoLayout();

    EXPECT_EQ(m.coverRotation.CoverCycle, 0);
    EXPECT_EQ(m.LayoutHeight, 525);
    EXPECT_EQ(m.rect(), R(0, 0, 800, 600));
    EXPECT_EQ(m.UCST.rect(), R(24, 19, 505, 35));         // 24.04, 19.44, 505.26, 35
    EXPECT_EQ(m.artistlabel.rect(), R(49, 75, 455, 44));  // 49.30, 75.44, 454.74, 43.75
    // The shade is the artist label moved three pixels right and down, at the same size.
    EXPECT_EQ(m.ArtistShade.rect(), R(52, 78, 455, 44));
    EXPECT_EQ(m.TrackTimeLabel.left(), 288);
    EXPECT_EQ(m.TrackTimeLabel.width(), 240);
    // The label's height is not pinned, only its bottom edge at 156, so a different font height
    // does not break the test.
    EXPECT_EQ(m.TrackTimeLabel.top(), 156 - m.TrackTimeLabel.height());
    EXPECT_EQ(m.lblBitRate.left(), 24);
    EXPECT_EQ(m.Label1.rect(), R(0, 570, 800, 30));
    // The parts stack without gaps: the list ends at 210 + 274 = 484 where the bar starts, and the
    // bar ends at 484 + 86 = 570 where the clock line starts.
    EXPECT_EQ(m.frmBottomBar.rect(), R(0, 484, 800, 86));  // top 484.29, height 85.71
    EXPECT_TRUE(m.frmBottomBar.visible());
    // The pop-up bar lies exactly over the bottom bar and starts hidden.
    EXPECT_EQ(m.frmUpperBar.rect(), m.frmBottomBar.rect());
    EXPECT_FALSE(m.frmUpperBar.visible());
    // Buttons: 341 and 127 twips from the bars' left, 135 down, 1032 square.
    EXPECT_EQ(m.TSRewindBtn.rect(), R(23, 484 + 9, 69, 69));
    EXPECT_EQ(m.TSVolDownBtn.left(), 708);  // 10625 twips
    EXPECT_EQ(m.TSVisBtn.rect(), R(8, 484 + 9, 69, 69));
    EXPECT_EQ(m.TSAddFavBtn.left(), 608);  // 9127 twips
    EXPECT_EQ(m.TSGPSbtn.left(), 708);     // 10627 twips
    EXPECT_EQ(m.picBottomBar.rect(), R(0, 484, 800, 86));
    EXPECT_TRUE(m.picBottomBar.picture().hasBitmap());
    EXPECT_EQ(m.UCListBox.rect(), R(0, 210, 800, 274));     // height 274.29
    // Ends at 800 across and 600 down, so it fills the window's bottom right corner beside the
    // clock text.
    EXPECT_EQ(m.Image12.rect(), R(693, 570, 107, 30));      // 106.67 x 30 at 693.33
    EXPECT_EQ(m.imgCoverArt.rect(), R(556, 18, 231, 136));  // 231.2 x 135.6
    EXPECT_EQ(m.Frame1.rect(), R(0, 0, 800, 600));
    EXPECT_FALSE(m.lblShuffle.visible());
    EXPECT_EQ(m.lblShuffle.caption(), "Shuffle");
    // Only the bottom edge is fixed, whatever height the label has.
    EXPECT_EQ(m.lbLoading.top(), 600 - m.lbLoading.height());

    // Every picture of the skin reached its field.
    for (const ui::Picture* picture :
         {&m.AddFavSelPic, &m.RwSelPic, &m.PlaySelPic, &m.FfSelPic, &m.RwPic, &m.PlayPic, &m.FfPic,
          &m.ShuffleSelPic, &m.MenuPic, &m.PausePic, &m.PauseSelPic, &m.VupSelPic, &m.VupPic, &m.VdownSelPic,
          &m.VdownPic, &m.BackgroundPic, &m.MP3pic1, &m.WMApic1, &m.CDApic1}) {
        EXPECT_TRUE(picture->hasBitmap());
    }
    EXPECT_TRUE(m.TSGPSbtn.picture().hasBitmap());
    EXPECT_TRUE(m.imgLoading.picture().hasBitmap());
}

// The 30 pixels of the clock line go to the list: the bar moves down from 484 to 514, and the list
// grows from 274 to 304.
TEST(Playmp3Layout, WithoutTheClockTheBarSitsOnTheEdgeAndTheListReachesIt) {
    PlayerFixture p({800, 600}, true);
    core::settings().ShowClock = false;
    p.start();
    p.player->DoLayout();
    EXPECT_FALSE(p.player->Label1.visible());
    EXPECT_EQ(p.player->frmBottomBar.top(), 514);  // 514.29
    EXPECT_EQ(p.player->UCListBox.rect(), R(0, 210, 800, 600 - 210 - 86));
}

// The list is 360 high with the clock and without it, because the strip of 30 pixels at the bottom
// stays reserved either way. The touch buttons are never placed and keep an empty rectangle.
TEST(Playmp3Layout, WithoutTouchModeTheBarsStayAndTheListEndsAtTheWatermark) {
    for (bool clock : {true, false}) {
        PlayerFixture p({800, 600}, false);
        core::settings().ShowClock = clock;
        p.start();
        p.player->DoLayout();
        EXPECT_FALSE(p.player->frmBottomBar.visible());
        EXPECT_EQ(p.player->TSRewindBtn.rect(), ui::Rect{});
        EXPECT_EQ(p.player->UCListBox.rect(), R(0, 210, 800, 600 - 210 - 30));
    }
}

TEST(Playmp3Layout, ListColoursFollowTheSkinAndBlackTextBecomesWhite) {
    // One value for each side of the rule: 0 must come out as 0xFFFFFF, and 0x123456 must pass
    // unchanged.
    for (int32_t colour : {0, 0x123456}) {
        PlayerFixture p({800, 480}, true);
        core::settings().ListForegroundClr = colour;
        core::settings().ShowSelBar = true;
        p.start();
        p.player->DoLayout();
        EXPECT_EQ(p.player->UCListBox.UnSelectedForegroundClr, colour == 0 ? 0xFFFFFFu : uint32_t(colour));
        EXPECT_EQ(p.player->UCListBox.SelectedForegroundClr, uint32_t(core::settings().ListTextSelectedClr));
        EXPECT_TRUE(p.player->UCListBox.UseSelBar);
    }
}

// Compares by content: sizes first, then every pixel with its alpha. A file that cannot be loaded
// or a button without a bitmap counts as different, so a missing picture fails the test. The size
// check must come before the loops, which read both images at the same coordinates.
bool samePicture(const ui::Picture& shown, const std::string& file) {
    const auto expected = ui::Picture::load(layout::SkinFile(file));
    if (!expected || !shown.hasBitmap() || shown.image().size() != expected->image().size()) {
        return false;
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.image().pixel(x, y).argb != expected->image().pixel(x, y).argb) {
                return false;
            }
        }
    }
    return true;
}

// Playing files the source button offers the radio; in a radio mode or
// unused, the files.
TEST(Playmp3Layout, TheSourceButtonShowsTheOtherSource) {
    struct Case {
        int32_t mediaType;
        const char* file;
    } cases[] = {{shell::mediatype::kPlayerProgram, "fm.gif"},
                 {shell::mediatype::kFmRadio, "player.gif"},
                 {shell::mediatype::kXmRadio, "player.gif"},
                 {0, "player.gif"}};
    for (const Case& c : cases) {
        PlayerFixture p({800, 480}, true);
        p.start();
        p.player->MediaType = c.mediaType;
        p.player->DoLayout();
        EXPECT_TRUE(samePicture(p.player->TSRadio2MP3Btn.picture(), c.file)) << c.mediaType;
    }

    // A skin without the picture leaves the button as it is.
    PlayerFixture p({800, 480}, true);
    p.start();
    p.player->DoLayout();
    // The address shows whether the picture object was replaced, which equal pixels could not.
    const ui::Image* before = &p.player->TSRadio2MP3Btn.picture().image();
    std::filesystem::remove(layout::SkinFile("fm.gif"));
    core::settings().DlinkEnabled = true;
    // Files mode asks for fm.gif, which has just been removed, so SetPlayerButton finds nothing to
    // load.
    p.player->MediaType = shell::mediatype::kPlayerProgram;
    p.player->SetPlayerButton();
    EXPECT_EQ(&p.player->TSRadio2MP3Btn.picture().image(), before);
}

// A later skin without a picture keeps the earlier skin's; the row
// pictures alone fall back to the neutral filler.
TEST(Playmp3Layout, ASkinLackingPicturesKeepsTheLastOnes) {
    PlayerFixture p({800, 480}, true);
    p.start();
    p.player->DoLayout();
    // Without a picture from the first skin, "still has one" would prove nothing after the switch.
    ASSERT_TRUE(p.player->RwSelPic.hasBitmap());
    const auto skins = p.f.folder.path() / "skins";
    // A skin is a folder and a .skn file of the same name, so both are copied before pictures are
    // taken out.
    std::filesystem::copy(skins / "Zoveze", skins / "Bare", std::filesystem::copy_options::recursive);
    std::filesystem::copy(skins / "Zoveze.skn", skins / "Bare.skn");
    // The two removed files stand for the two rules: rwsel.gif feeds RwSelPic, which keeps its old
    // picture, and mp3.gif feeds MP3pic1, which takes the filler.
    std::filesystem::remove(skins / "Bare" / "rwsel.gif");
    std::filesystem::remove(skins / "Bare" / "mp3.gif");
    core::settings().ActiveSkin = "Bare.skn";
    p.player->DoLayout();
    EXPECT_TRUE(p.player->RwSelPic.hasBitmap());
    // The filler is recognised by its size alone.
    EXPECT_EQ(p.player->MP3pic1.width(), p.player->picFILLER.picture().width());
    EXPECT_EQ(p.player->MP3pic1.height(), p.player->picFILLER.picture().height());
}

// The shipped skin carries every picture the player's layout and cover
// code load; the watermark lies in the program folder.
TEST(Playmp3Layout, TheDefaultSkinHasEveryPictureThePlayerLoads) {
    // Reads the assets in the source tree, not the fixture's folder. A picture newly loaded by the
    // player has to be added to this list by hand.
    const std::filesystem::path skin = std::filesystem::path(DX_ASSETS_DIR) / "skins" / "Zoveze";
    const char* pictures[] = {
        // Layout: the button pictures, the curtain, the bars and the rows.
        "addfavsel.gif", "rwsel.gif", "playsel.gif", "ffsel.gif", "rw.gif", "play.gif", "ff.gif",
        "shufflesel.gif", "menu.gif", "pause.gif", "pausesel.gif", "vupsel.gif", "vup.gif", "vdownsel.gif",
        "vdown.gif", "loading.jpg", "bottombar.jpg", "vis.gif", "lists.gif", "main.gif", "gps.gif", "fm.gif",
        "player.gif", "shuffle.gif", "addfav.gif", "gpsactual.gif", "mp3.gif", "wmafile.gif", "audiocd.gif",
        // The transport and pop-up buttons' pressed twins.
        "menusel.gif",
        // Cover box: the media-type pictures.
        "mp3icon.gif", "cdicon.gif", "radio.gif",
        // The background the skin file names.
        "playmp3.jpg"};
    for (const char* picture : pictures) {
        EXPECT_TRUE(std::filesystem::is_regular_file(skin / picture)) << picture;
        // A damaged file would pass the check above, so each picture is decoded as well.
        EXPECT_TRUE(ui::Picture::load(skin / picture).has_value()) << picture;
    }
    // Checked apart from the loop because it belongs to no skin; only its presence is tested.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(DX_ASSETS_DIR) / "program" / "watermark.gif"));
}

}  // namespace
