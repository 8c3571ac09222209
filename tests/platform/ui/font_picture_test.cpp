/*
 * Checks face substitution, text measuring and drawing, and the loading of pictures from disk and
 * from memory. The font tests compare widths with each other rather than with fixed numbers, and
 * require drawText to return the width that textWidth measured. The picture tests write their own
 * PNG files into a temporary folder and read them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Picture.h"
#include "support/ProgramFolder.h"

namespace {

TEST(Font, SkinFaceNamesFindMetricCompatibleFaces) {
    // Asks for the substitute face itself first; without it the mappings below cannot hold.
    if (ui::suppliedFaceName("Liberation Sans") != "Liberation Sans") {
        GTEST_SKIP() << "fonts-liberation is not installed";
    }
    EXPECT_EQ(ui::suppliedFaceName("Arial"), "Liberation Sans");
    EXPECT_EQ(ui::suppliedFaceName("Times New Roman"), "Liberation Serif");
    // Only some face is required here, since which one depends on the fonts installed.
    EXPECT_FALSE(ui::suppliedFaceName("Verdana").empty());
    EXPECT_EQ(ui::Font("Arial", 12).suppliedFaceName(), "Liberation Sans");
}

TEST(Font, MeasuresAndDrawsText) {
    ui::Font font("Arial", 12);
    ASSERT_GT(font.lineHeight(), 10);
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels.
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_GT(font.textWidth("Hello world"), font.textWidth("Hello"));
    EXPECT_GT(font.textWidth("a  "), font.textWidth("a")) << "blanks count";
    EXPECT_EQ(font.textWidth(""), 0);
    EXPECT_GT(ui::Font("Arial", 24).lineHeight(), font.lineHeight());

    ui::Image image(120, 30, ui::Color::black());
    ui::Canvas canvas(image);
    int width = canvas.drawText(font, "Hello", {2, 2}, ui::Color::white());
    EXPECT_EQ(width, font.textWidth("Hello"));
    int lit = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            // White text on black: a green value above 128 counts as a lit pixel, which shows that
            // glyphs were really drawn.
            lit += image.pixel(x, y).green() > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 20);
    // Text from old tags in Windows-1252 still draws.
    EXPECT_GT(font.textWidth("Beyonc\xe9"), font.textWidth("Beyonc"));
    // A tab is blanks to the next stop of eight characters, drawn as measured.
    EXPECT_EQ(font.textWidth("P = SWMP\t\tEnter"),
              font.textWidth("P = SWMP" + std::string(16, ' ') + "Enter"));
    // "ab" ends at column 2, so the tab adds six blanks to reach column 8. In the text above,
    // eight characters already stand on a stop, so each of the two tabs adds a full eight.
    EXPECT_EQ(font.textWidth("ab\tc"), font.textWidth("ab      c"));
    EXPECT_EQ(canvas.drawText(font, "ab\tc", {0, 0}, ui::Color::white()), font.textWidth("ab      c"));
}

TEST(Font, RemembersWidthsPerFaceAndText) {
    ui::Font font("Arial", 12);
    const int hello = font.textWidth("Hello");
    ASSERT_GT(hello, 0);
    EXPECT_GT(ui::Font("Arial", 24).textWidth("Hello"), hello) << "another size measures anew";
    EXPECT_GT(font.withItalic(true).textWidth("Hello  "), font.withItalic(true).textWidth("Hello"));
    // 600 different texts pass through the width cache, so the next check on "Hello" comes after
    // it was emptied.
    for (int i = 0; i < 600; ++i) {
        EXPECT_GT(font.textWidth("row " + std::to_string(i)), 0);
    }
    EXPECT_EQ(font.textWidth("Hello"), hello) << "the same after the cache was emptied";
    ui::Image image(120, 30);
    ui::Canvas canvas(image);
    EXPECT_EQ(canvas.drawText(font, "Hello", {0, 0}, ui::Color::white()), hello);
}

TEST(Picture, LoadsWhateverTheLetterCaseAndGivesHimetric) {
    testsupport::TempDir dir;
    // The folders and the file are made in mixed case and loaded in lower case, so every part of
    // the path has to match regardless of case.
    std::filesystem::create_directories(dir.path() / "Skins" / "Zoveze");
    ui::Image image(586, 220, ui::Color(10, 20, 30));
    // One pixel of another colour shows that the content and its position survive, not just the
    // size.
    image.setPixel(5, 6, ui::Color(200, 100, 50));
    ASSERT_TRUE(ui::savePng(image, dir.path() / "Skins" / "Zoveze" / "Boot.PNG"));

    auto picture = ui::Picture::load(dir.path() / "skins" / "zoveze" / "boot.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width(), 586);
    EXPECT_EQ(picture->height(), 220);
    EXPECT_EQ(picture->image().pixel(5, 6), ui::Color(200, 100, 50));
    // Himetric is hundredths of a millimetre: 586 * 2540 / 96 = 15504.6, rounded to 15505.
    // Converting back gives 586.02, so the pixel width returns unchanged.
    EXPECT_EQ(picture->widthHimetric(), 15505);
    EXPECT_EQ(ui::himetricToPixels(picture->widthHimetric()), 586);

    EXPECT_FALSE(ui::Picture::load(dir.path() / "missing.jpg").has_value());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir.path() / "notes.jpg") << "not a picture";
    EXPECT_FALSE(ui::Picture::load(dir.path() / "notes.jpg").has_value());
    EXPECT_FALSE(ui::Picture().hasBitmap());
}

// A tag's picture: only a cover format's decoder, by the first bytes.
TEST(Picture, ACoverIsDecodedFromMemoryByItsSignatureOnly) {
    testsupport::TempDir dir;
    ASSERT_TRUE(ui::savePng(ui::Image(3, 2, ui::Color(1, 2, 3)), dir.path() / "c.png"));
    std::ifstream in(dir.path() / "c.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    // Most refused rows still carry the whole PNG behind other first bytes, so a decoder that
    // searched past the start would wrongly accept them. Even one leading blank is enough for a
    // refusal.
    const std::pair<std::string, bool> cases[] = {
        {png, true},
        {"\xFF\xD8\xFF" + png.substr(3), false},  // a JPEG's start, a PNG's body: the JPEG decoder says no
        {"GIF89a" + png, false},
        {"BM" + png, false},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2\" height=\"2\"/>", false},
        {"/* XPM */\nstatic char *x[] = {\n\"1 1 1 1\",\n\"a c #FF0000\",\n\"a\"\n};\n", false},
        {" " + png, false},
        {"", false},
    };
    for (const auto& [bytes, decoded] : cases) {
        EXPECT_EQ(ui::Picture::decodeCover(bytes).has_value(), decoded) << bytes.substr(0, 12);
    }
    const auto cover = ui::Picture::decodeCover(png);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->width(), 3);
    // The last pixel of the 3 by 2 image, so the decode has to reach the end.
    EXPECT_EQ(cover->image().pixel(2, 1), ui::Color(1, 2, 3));
}

}  // namespace
