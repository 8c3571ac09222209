/*
 * Checks the cube renderer by drawing on in-memory images and reading back pixels, stored angles
 * and the flags of the visible triangles. A cube is first loaded onto a surface, then given angles
 * or switched to outlines, and then drawn. RenderObject sets the visible flags and brings the
 * angles into range, so both are read after it. It takes no surface of its own but draws on the
 * one given at load, which must therefore outlive the frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "settingsui/visuals/cls3dObject.h"

namespace settingsui {

// Gives the tests the visible_ flags, one for each triangle. It stands outside the anonymous
// namespace because a type in there would be a different one from any that a friend declaration in
// settingsui can name.
struct cls3dObjectProbe {
    static std::vector<int> visibleFaces(const cls3dObject& o) {
        std::vector<int> faces;
        for (size_t f = 0; f < o.visible_.size(); ++f) {
            if (o.visible_[f]) {
                faces.push_back(int(f));
            }
        }
        return faces;
    }
};

}  // namespace settingsui

namespace {

using settingsui::cls3dObject;
using settingsui::cls3dObjectProbe;
using ui::Color;

const Color kBackground(255, 255, 255);
const Color kGreenYellow(127, 255, 0);

// As the visualisation page loads it.
void loadLikeThePage(cls3dObject& cube, ui::Image& surface) {
    cube.LoadObject(surface, 0, 0, -75, 2.5, 0, 0, 0);
}

// The bounds start inside out and close in on each pixel that differs from the background. If
// nothing was painted they stay inside out: a blank 160x120 image gives {160, 120, -160, -120},
// which no painted square can equal.
ui::Rect paintedBounds(const ui::Image& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kBackground) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(cls3dObject, AtRestOnlyTheNearSideIsDrawnFramedByTheSurface) {
    // The camera comes from the surface: centre, focal length and the
    // aspect factor (320x480 is twice as tall); odd sizes halve to even.
    struct Case {
        int width, height;
        ui::Rect square;  // first and one past the last painted pixel
    };
    // The square is centred on the halved size: in 320x240 it covers x 87 to 233 around 160 and y
    // 65 to 175 around 120. An odd 321x241 halves to 160.5 and 120.5, which round to the same even
    // centre.
    const Case cases[] = {
        {320, 240, {87, 65, 147, 111}},
        {321, 241, {87, 65, 147, 111}},
        {320, 480, {87, 21, 147, 439}},
        {640, 480, {174, 131, 293, 219}},
    };
    for (const Case& t : cases) {
        ui::Image surface(t.width, t.height, kBackground);
        cls3dObject cube;
        loadLikeThePage(cube, surface);
        cube.RenderObject();
        const std::string size = std::to_string(t.width) + "x" + std::to_string(t.height);
        EXPECT_EQ(cls3dObjectProbe::visibleFaces(cube), (std::vector<int>{4, 5})) << size;
        EXPECT_EQ(paintedBounds(surface), t.square) << size;
        const ui::Rect& s = t.square;
        // Besides two corners and the centre, the points lie five pixels in from the other two
        // corners. Those are on either side of the diagonal, one in each triangle, so a triangle
        // left undrawn is noticed.
        for (ui::Point p : {ui::Point{s.x, s.y}, ui::Point{s.right() - 1, s.bottom() - 1},
                            ui::Point{s.x + s.width / 2, s.y + s.height / 2},
                            ui::Point{s.x + 5, s.bottom() - 6}, ui::Point{s.right() - 6, s.y + 5}}) {
            EXPECT_EQ(surface.pixel(p.x, p.y), kGreenYellow) << size << " at " << p.x << "," << p.y;
        }
        if (t.width == 320 && t.height == 240) {
            std::filesystem::create_directories(DX_ARTIFACTS_DIR);
            ui::savePng(surface, std::filesystem::path(DX_ARTIFACTS_DIR) / "cube.png");
        }
    }
}

TEST(cls3dObject, NeverMoreThanThreeSidesAndNeverTwoOppositeOnes) {
    ui::Image surface(160, 120, kBackground);
    cls3dObject cube;
    loadLikeThePage(cube, surface);
    const int opposite[][2] = {{0, 4}, {2, 6}, {8, 10}};  // first triangles of opposite sides
    for (int x = 0; x < 360; x += 30) {
        for (int y = 0; y < 360; y += 30) {
            for (int z = 0; z < 360; z += 30) {
                // The offsets keep the angles off the multiples of 30, and so off the quarter
                // turns where sides stand edge-on. The largest angle is 330 + 13 = 343, so none
                // needs bringing back into range.
                cube.SetRotations(x + 7, y + 11, z + 13);
                cube.RenderObject();
                const std::vector<int> faces = cls3dObjectProbe::visibleFaces(cube);
                // Six triangles are three sides, two triangles each.
                ASSERT_LE(faces.size(), 6u) << x << "," << y << "," << z;
                ASSERT_FALSE(faces.empty()) << x << "," << y << "," << z;
                for (const auto& pair : opposite) {
                    const auto shown = [&](int f) {
                        return std::find(faces.begin(), faces.end(), f) != faces.end();
                    };
                    ASSERT_FALSE(shown(pair[0]) && shown(pair[1])) << x << "," << y << "," << z;
                }
            }
        }
    }
}

TEST(cls3dObject, AnglesComeBackIntoRangeOnceAtTheNextFrame) {
    struct Case {
        double set;
        int32_t stored;    // before the frame: rounded, halves to even
        int32_t rendered;  // after it
    };
    // Only one full turn is added or taken off per frame, so 721 becomes 361 and not 1, and -361
    // becomes -1. Exactly 360 counts as in range and stays. Rounding to even sends both 1.5 and
    // 2.5 to 2.
    const Case cases[] = {
        {361, 361, 1},    {-1, -1, 359}, {360, 360, 360}, {0, 0, 0},   {721, 721, 361},
        {-361, -361, -1}, {0.5, 0, 0},   {1.5, 2, 2},     {2.5, 2, 2}, {-0.5, 0, 0},
    };
    for (const Case& t : cases) {
        ui::Image surface(160, 120, kBackground);
        ui::Image same(160, 120, kBackground);
        cls3dObject cube, reference;
        loadLikeThePage(cube, surface);
        loadLikeThePage(reference, same);
        cube.SetRotations(t.set, t.set, t.set);
        EXPECT_EQ(cube.RotateX(), t.stored) << t.set;
        EXPECT_EQ(cube.RotateZ(), t.stored) << t.set;
        cube.RenderObject();
        EXPECT_EQ(cube.RotateX(), t.rendered) << t.set;
        EXPECT_EQ(cube.RotateY(), t.rendered) << t.set;
        EXPECT_EQ(cube.RotateZ(), t.rendered) << t.set;
        // The reference may be adjusted in its own frame too: set to 361, it is drawn at 1. Angles
        // a full turn apart look alike, so the bounds still have to agree.
        reference.SetRotations(t.rendered, t.rendered, t.rendered);
        reference.RenderObject();
        EXPECT_EQ(paintedBounds(surface), paintedBounds(same)) << t.set << " is drawn as " << t.rendered;
    }

    cls3dObject cube;
    EXPECT_THROW(cube.RenderObject(), runtime::Error) << "no surface yet";
    // Unlike drawing, setting angles works before a surface is loaded.
    cube.SetRotations(5, 6, 7);
    cube.SetRotations(9);
    EXPECT_EQ(cube.RotateX(), 9);
    EXPECT_EQ(cube.RotateY(), 0) << "an omitted angle becomes 0";
    EXPECT_EQ(cube.RotateZ(), 0);
}

TEST(cls3dObject, WireFrameSwitchesTheVeryNextFrameAndNothingIsErased) {
    ui::Image surface(320, 240, kBackground);
    cls3dObject cube;
    loadLikeThePage(cube, surface);
    // A mark well outside the square, which starts at (87, 65), shows whether a frame wipes the
    // surface.
    surface.setPixel(10, 10, Color(255, 0, 0));
    cube.RenderObject();
    EXPECT_EQ(surface.pixel(200, 90), kGreenYellow);
    EXPECT_EQ(surface.pixel(10, 10), Color(255, 0, 0)) << "the caller clears";

    cube.WireFrame = true;
    // Without this fill the faces of the frame before would still show between the lines.
    surface.fill(kBackground);
    cube.RenderObject();
    EXPECT_EQ(surface.pixel(200, 90), kBackground);
    EXPECT_EQ(surface.pixel(87, 120), Color::black()) << "left edge";
    EXPECT_EQ(surface.pixel(160, 65), Color::black()) << "top edge";
    EXPECT_EQ(surface.pixel(160, 120), Color::black()) << "the diagonal between the two triangles";
    EXPECT_EQ(paintedBounds(surface), (ui::Rect{87, 65, 147, 111}));

    cube.WireFrame = false;
    // The surface is deliberately not cleared here: the filled triangles have to cover the black
    // diagonal left at (160, 120).
    cube.RenderObject();
    EXPECT_EQ(surface.pixel(200, 90), kGreenYellow);
    EXPECT_EQ(surface.pixel(160, 120), kGreenYellow);
}

}  // namespace
