/*
 * Paints one frame of the preview per tick of cTmr, from back to front: backdrop, turning model,
 * title. Each layer is guarded by itself, and the motion steps stand outside the guards, so a
 * layer that fails is missing from the frame while the movement goes on.
 */
#include <exception>

#include "platform/runtime/Convert.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "settingsui/visuals/settingsVisuals.h"

namespace settingsui {

namespace {

// A step that fails is skipped; the frame goes on with the next.
template <typename Step>
void skipOnError(Step&& step) noexcept {
    // Only std::exception and its kinds are swallowed; anything else runs into the noexcept and
    // ends the program.
    try {
        step();
    } catch (const std::exception&) {
    }
}

const ui::Font& titleFont() {
    static const ui::Font font("MS Sans Serif", 14);
    return font;
}

constexpr const char* kTitle = "Drivolantix";

}  // namespace

void settingsVisuals::cTmr_Timer() {
    const int w = pic3D.width();
    const int h = pic3D.height();
    ui::Canvas canvas(pic3D.surface());
    skipOnError([&] {
        if (picVis.empty()) {
            return;
        }
        const auto at = [](double v) { return static_cast<int>(runtime::roundHalfEven(v)); };
        // The picture is stretched to three times the box and starts half a box outside it. With w
        // = 200 and a position of 0 it spans -100 to 500, and it covers the width for positions
        // from -300 to 100.
        const ui::Rect dst{at(motion.backX.pos - w / 2.0), at(motion.backY.pos - h / 2.0), 3 * w, 3 * h};
        canvas.stretchBlit(picVis, picVis.rect(), dst, ui::StretchMode::BlackOnWhite);
    });
    motion.stepBackdrop();
    skipOnError([&] {
        if (!renderer) {
            return;
        }
        renderer->SetRotations(renderer->RotateX() + 1, renderer->RotateY() + 1, renderer->RotateZ() + 1);
        renderer->RenderObject();
    });
    motion.stepTitle();
    skipOnError([&] {
        // The black copy is drawn last, one pixel further on both axes, so the white one shows
        // only as a rim.
        canvas.drawText(titleFont(), kTitle, {motion.titleX.pos, motion.titleY.pos}, ui::Color::white());
        canvas.drawText(titleFont(), kTitle, {motion.titleX.pos + 1, motion.titleY.pos + 1},
                        ui::Color::black());
    });
    pic3D.Refresh();
}

}  // namespace settingsui
