/*
 * Checks ui::Canvas by drawing into small ui::Image objects and reading single pixels back, then
 * checks the colour conversions. Covered are clipping with a moved origin, stretched, blended and
 * colour-keyed copies, and filled triangles. For the triangles, picture() turns an image into rows
 * of text, so that a wrong shape can be read in the failure message. Images start in a known
 * colour, which makes an untouched pixel distinguishable from a painted one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Color.h"

namespace {

using ui::Color;

const Color kRed(255, 0, 0);
const Color kBlue(0, 0, 255);

TEST(Canvas, ControlsPaintFromTheirOwnCornerInsideTheirClip) {
    ui::Image image(16, 16, Color::black());
    ui::Canvas canvas(image);
    {
        ui::Canvas::Saver saver(canvas);
        // The clip is set before the origin moves, so it is in image coordinates and covers pixels
        // 4 to 7 both ways. After translate, local (0, 0) is pixel (4, 4).
        canvas.clipTo({4, 4, 4, 4});
        canvas.translate({4, 4});
        canvas.fillRect({-10, -10, 100, 100}, kRed);
        // The line runs along the diagonal, so pixel (4, 4) turns blue, while (7, 6), local (3,
        // 2), lies off it and keeps the red fill.
        canvas.drawLine({0, 0}, {20, 20}, kBlue);
    }
    EXPECT_EQ(image.pixel(3, 3), Color::black());
    EXPECT_EQ(image.pixel(4, 4), kBlue);
    EXPECT_EQ(image.pixel(7, 6), kRed);
    EXPECT_EQ(image.pixel(8, 8), Color::black()) << "nothing past the clip";
    canvas.drawRect({0, 0, 16, 16}, kBlue);  // the saver gave the whole image back
    EXPECT_EQ(image.pixel(15, 15), kBlue);
    // drawRect draws only the outline, so the pixel just inside the corner is still black.
    EXPECT_EQ(image.pixel(1, 1), Color::black());
}

TEST(Canvas, StretchedCopiesPlainSmoothAndMirrored) {
    ui::Image src(2, 1);
    src.setPixel(0, 0, Color::black());
    src.setPixel(1, 0, Color::white());
    ui::Image out(4, 2, kRed);
    ui::Canvas c(out);

    // Two columns stretched to four: each source column fills two, so the change from black to
    // white falls between columns 1 and 2.
    c.stretchBlit(src, src.rect(), {0, 0, 4, 1}, ui::StretchMode::BlackOnWhite);
    EXPECT_EQ(out.pixel(1, 0), Color::black());
    EXPECT_EQ(out.pixel(2, 0), Color::white());

    // Starting at x = 4 with width -4, the target covers columns 3 down to 0. It lies in row 1,
    // clear of the first copy.
    c.stretchBlit(src, src.rect(), {4, 1, -4, 1}, ui::StretchMode::BlackOnWhite);
    EXPECT_EQ(out.pixel(0, 1), Color::white()) << "a negative width mirrors";
    EXPECT_EQ(out.pixel(3, 1), Color::black());

    ui::Image grey(1, 1);
    ui::Canvas g(grey);
    // The mean of 0 and 255 is 127.5, and the fraction is dropped.
    g.stretchBlit(src, src.rect(), {0, 0, 1, 1}, ui::StretchMode::Halftone);
    EXPECT_EQ(grey.pixel(0, 0), Color(127, 127, 127)) << "smooth shrinking averages";

    ui::Image keep(2, 1, kRed);
    ui::Canvas k(keep);
    // The source rectangle asks for columns 1 and 2, but the picture ends at column 1, so just the
    // first target pixel is written.
    k.stretchBlit(src, {1, 0, 2, 1}, {0, 0, 2, 1}, ui::StretchMode::BlackOnWhite);
    EXPECT_EQ(keep.pixel(0, 0), Color::white());
    EXPECT_EQ(keep.pixel(1, 0), kRed) << "source outside the picture leaves the target";
}

TEST(Canvas, BlendsAndColourKeys) {
    ui::Image src(2, 1);
    src.setPixel(0, 0, Color::white());
    src.setPixel(1, 0, Color(255, 0, 255));
    ui::Image out(2, 1, Color::black());
    ui::Canvas c(out);
    // The last argument is the weight of the source out of 255: white at 115 over black gives 255
    // x 115 / 255 = 115.
    c.blend(src, {0, 0, 1, 1}, {0, 0}, 115);
    EXPECT_EQ(out.pixel(0, 0), Color(115, 115, 115));
    // Black again, so that the grey left by the blend cannot affect the colour key check.
    out.fill(Color::black());
    c.blitColorKeyed(src, src.rect(), {0, 0}, Color(255, 0, 255));
    EXPECT_EQ(out.pixel(0, 0), Color::white());
    EXPECT_EQ(out.pixel(1, 0), Color::black()) << "the key colour is not copied";
}

// The image as rows of '#' (kRed) and '.' (anything else).
std::vector<std::string> picture(const ui::Image& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            row += image.pixel(x, y) == kRed ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Canvas, TrianglesFillTheirInsideAndOutlineInEitherWinding) {
    // In the slanted case the edge from (5, 1) to (1, 4) crosses row 2 at x = 5 - 4/3, about 3.67.
    // The inside gives columns 1 to 3 there, and the outline adds column 4.
    struct Case {
        const char* name;
        ui::Point a, b, c;
        std::vector<std::string> expected;
    };
    // clang-format off
    const Case cases[] = {
        // Rows that the slanted edge crosses between columns keep the
        // columns inside; the outline adds its own steps.
        {"slanted edge", {1, 1}, {5, 1}, {1, 4}, {"........",
                                                  ".#####..",
                                                  ".####...",
                                                  ".###....",
                                                  ".#......",
                                                  "........"}},
        {"flat triangle is its line", {1, 1}, {6, 6}, {3, 3}, {"........",
                                                               ".#......",
                                                               "..#.....",
                                                               "...#....",
                                                               "....#...",
                                                               ".....#.."}},
        {"one point is one pixel", {3, 2}, {3, 2}, {3, 2}, {"........",
                                                            "........",
                                                            "...#....",
                                                            "........",
                                                            "........",
                                                            "........"}},
        {"tall sliver stays joined", {2, 0}, {3, 5}, {2, 5}, {"..#.....",
                                                              "..#.....",
                                                              "..#.....",
                                                              "..##....",
                                                              "..##....",
                                                              "..##...."}},
    };
    // clang-format on
    for (const Case& t : cases) {
        // Reversing the corners turns the winding round; a fill that tests its edges for one sign
        // only would lose the inside in one of the two passes.
        for (bool reversed : {false, true}) {
            ui::Image image(8, 6, Color::black());
            ui::Canvas canvas(image);
            if (reversed) {
                canvas.fillTriangle(t.c, t.b, t.a, kRed);
            } else {
                canvas.fillTriangle(t.a, t.b, t.c, kRed);
            }
            EXPECT_EQ(picture(image), t.expected) << t.name << (reversed ? " (reversed)" : "");
        }
    }
}

TEST(Canvas, TrianglesStayInsideTheClipWhateverTheirSize) {
    ui::Image image(8, 8, Color::black());
    ui::Canvas canvas(image);
    canvas.clipTo({2, 2, 3, 3});
    canvas.translate({2, 2});
    // The sides span up to 200000 each way, and a product of two such lengths, 40000000000, does
    // not fit in 32 bits. The triangle covers the whole clip, so exactly its 3 x 3 pixels must
    // turn red.
    canvas.fillTriangle({-100000, -100000}, {100000, -50}, {-50, 100000}, kRed);
    int red = 0;
    for (const std::string& row : picture(image)) {
        red += int(std::count(row.begin(), row.end(), '#'));
    }
    EXPECT_EQ(red, 9);
    EXPECT_EQ(image.pixel(2, 2), kRed);
    EXPECT_EQ(image.pixel(4, 4), kRed);
}

TEST(Color, SystemColoursAndRgbFromTheSystemsValues) {
    struct Case {
        uint32_t ole;
        Color color;
    };
    // These values hold red in the lowest byte and blue in the third, so 0x0000FF is red. The
    // button constants stand for system colours and are looked up instead of being split into
    // bytes.
    for (const Case& c : {Case{0x0000FF, Color(255, 0, 0)}, Case{0xFF0000, Color(0, 0, 255)},
                          Case{0x00FF00, Color(0, 255, 0)}, Case{ui::kOleButtonFace, Color(212, 208, 200)},
                          Case{ui::kOleButtonText, Color(0, 0, 0)}}) {
        EXPECT_EQ(ui::colorFromOle(c.ole), c.color) << std::hex << c.ole;
    }
    EXPECT_EQ(ui::oleFromColor(Color(1, 2, 3)), 0x030201u);
}

}  // namespace
