#pragma once

#include <cstdint>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace ui {

class Font;

// How a stretched copy picks its pixels: Halftone averages (smooth, for
// pictures), BlackOnWhite takes the nearest source pixel (plain, fast).
enum class StretchMode { BlackOnWhite, Halftone };

// Paints into an image. Coordinates are local: the owner of the canvas
// moves the origin to a control's corner and clips to its rect, so the
// control paints from (0, 0) and cannot paint outside itself.
class Canvas {
public:
    explicit Canvas(Image& target);

    Image& target() noexcept { return target_; }
    Point origin() const noexcept { return origin_; }
    // The clip in local coordinates.
    Rect clipRect() const noexcept { return clip_.translated({-origin_.x, -origin_.y}); }

    void translate(Point delta) noexcept { origin_ = origin_ + delta; }
    // Narrows the clip to `local` (never widens it).
    void clipTo(const Rect& local) noexcept;

    // Restores origin and clip when it goes out of scope.
    class Saver {
    public:
        explicit Saver(Canvas& c) noexcept : canvas_(c), origin_(c.origin_), clip_(c.clip_) {}
        ~Saver() {
            canvas_.origin_ = origin_;
            canvas_.clip_ = clip_;
        }
        Saver(const Saver&) = delete;
        Saver& operator=(const Saver&) = delete;

    private:
        Canvas& canvas_;
        Point origin_;
        Rect clip_;
    };

    void clear(Color c) noexcept;  // the whole clip
    void fillRect(const Rect& r, Color c) noexcept;
    // One-pixel outline just inside `r`.
    void drawRect(const Rect& r, Color c) noexcept;
    // A one-pixel line from `a` to `b`, both ends drawn.
    void drawLine(Point a, Point b, Color c) noexcept;
    void fillEllipse(const Rect& r, Color c) noexcept;
    // A solid triangle with its one-pixel outline in the same colour, as a
    // polygon drawn with pen and brush of one colour; the outline keeps a
    // flat or thin triangle visible as its lines.
    void fillTriangle(Point a, Point b, Point c, Color color) noexcept;
    // Mixes `c` over the rect with constant alpha (0 keeps, 255 covers).
    void blendRect(const Rect& r, Color c, uint8_t alpha) noexcept;

    // Plain copy of `src` from `image` to `dst`.
    void blit(const Image& image, const Rect& src, Point dst) noexcept;
    // Stretched copy of `src` onto `dst`; a negative destination width or
    // height mirrors the picture on that axis. Source pixels outside the
    // image leave the destination as it was.
    void stretchBlit(const Image& image, const Rect& src, const Rect& dst, StretchMode mode) noexcept;
    // Copy mixed over what is there with constant alpha (0..255).
    void blend(const Image& image, const Rect& src, Point dst, uint8_t alpha) noexcept;
    // Copy that skips the pixels of colour `key` (alpha ignored).
    void blitColorKeyed(const Image& image, const Rect& src, Point dst, Color key) noexcept;
    // An icon or picture with its own alpha, stretched (smooth) into `dst`.
    void drawImage(const Image& image, const Rect& dst) noexcept;

    // Coloured coverage mask at `pos` (its top-left corner).
    void drawMask(const AlphaMask& mask, Point pos, Color c) noexcept;
    // Writes one line of text with a transparent background, `pos` being the
    // top-left of the line; returns the text's width. Nothing is cut or scaled.
    int drawText(const Font& font, std::string_view text, Point pos, Color c);

private:
    Rect toTarget(const Rect& local) const noexcept { return local.translated(origin_); }

    Image& target_;
    Point origin_;
    Rect clip_;  // in target coordinates
};

}  // namespace ui
