/*
 * Copies images at a changed size. For each axis a table first works out which source pixels every
 * destination column or row reads, and the pixel loops then only look them up. The tables span the
 * whole destination and are indexed from its uncut corner, so clipping never shifts the picture.
 * stretchBlit chooses between a plain blit, averaging, bilinear mixing and nearest pixel;
 * drawImage also works from such tables and mixes by each pixel's alpha.
 */
#include <algorithm>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/PixelOps.h"

namespace ui {

namespace {

// Where destination column (or row) i of n samples its source, for a source
// span [from, from + length) inside an image of `limit` pixels.
struct Sample {
    int first;   // first source pixel (nearest, or left of the pair, or span start)
    int second;  // right of the pair, or one past the span end
    int weight;  // 0..256: share of `second` in a bilinear pair
    // False when there is no source pixel to read; the stretchBlit loops then leave the
    // destination untouched, and must test this before using the indexes.
    bool inside;
};

// Takes the source pixel under the centre of each destination pixel, in whole numbers: 2 pixels
// stretched to 4 give 0, 0, 1, 1. Mirroring only reverses the order of the table.
std::vector<Sample> nearestSamples(int from, int length, int n, bool mirror, int limit) {
    std::vector<Sample> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int k = mirror ? n - 1 - i : i;
        int s = from + int((2LL * k + 1) * length / (2LL * n));
        out[size_t(i)] = {s, s, 0, s >= 0 && s < limit};
    }
    return out;
}

std::vector<Sample> bilinearSamples(int from, int length, int n, bool mirror, int limit) {
    std::vector<Sample> out(static_cast<size_t>(n));
    // lo and hi bound the pairs to the part of the span that lies in the image, so an edge pixel
    // is never mixed with a neighbour outside src.
    const int lo = std::max(from, 0);
    const int hi = std::min(from + length, limit) - 1;
    for (int i = 0; i < n; ++i) {
        int k = mirror ? n - 1 - i : i;
        // Centre of the destination pixel in source pixels, times 256.
        long long f = (2LL * k + 1) * length * 256 / (2LL * n) - 128;
        // Rounds down for negative values too, where plain division would round toward zero, so
        // the weight stays in 0..255. With 2 pixels stretched to 4, the first f is -64: whole is
        // -1 and the weight 192, and clamping turns both halves of the pair into pixel 0.
        long long whole = f >= 0 ? f / 256 : -((-f + 255) / 256);
        int w = int(f - whole * 256);
        int a = from + int(whole);
        int nearest = from + int((2LL * k + 1) * length / (2LL * n));
        // The nearest pixel decides, not the pair, so the same destination pixels are left alone
        // as with nearestSamples.
        bool inside = nearest >= 0 && nearest < limit && hi >= lo;
        out[size_t(i)] = {std::clamp(a, lo, std::max(lo, hi)), std::clamp(a + 1, lo, std::max(lo, hi)), w,
                          inside};
    }
    return out;
}

// Divides the span into runs that meet without gap or overlap when shrinking: 5 pixels onto 2 give
// [0, 2) and [2, 5).
std::vector<Sample> boxSamples(int from, int length, int n, bool mirror, int limit) {
    std::vector<Sample> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int k = mirror ? n - 1 - i : i;
        int a = from + int(1LL * k * length / n);
        // When this axis is enlarged, a run could come out empty; it is widened to one pixel,
        // which then simply repeats.
        int b = std::max(a + 1, from + int((1LL * k + 1) * length / n));
        // Only the part of the run inside the image is averaged; a run wholly outside ends up with
        // cb <= ca and is marked as not inside.
        int ca = std::max(a, 0);
        int cb = std::min(b, limit);
        out[size_t(i)] = {ca, cb, 0, cb > ca};
    }
    return out;
}

uint32_t lerp(uint32_t a, uint32_t b, int w) noexcept {
    // b is passed first because it is the colour laid over a: weight 0 gives a.
    return pixel::mix(b, a, uint32_t(std::min(255, w)));
}

}  // namespace

void Canvas::stretchBlit(const Image& image, const Rect& src, const Rect& dst, StretchMode mode) noexcept {
    // A negative size asks for mirroring, so only zero is turned away here.
    if (src.empty() || dst.width == 0 || dst.height == 0 || image.empty()) {
        return;
    }
    const bool mirrorX = dst.width < 0;
    const bool mirrorY = dst.height < 0;
    Rect d = dst;
    if (mirrorX) {
        // The corner moves before the sign is dropped: x 100 with width -40 becomes x 60 with
        // width 40.
        d.x += d.width;
        d.width = -d.width;
    }
    if (mirrorY) {
        d.y += d.height;
        d.height = -d.height;
    }
    // An unscaled, unmirrored copy needs no tables. blit gets local coordinates because it adds
    // the origin itself.
    if (!mirrorX && !mirrorY && d.width == src.width && d.height == src.height) {
        blit(image, src, d.origin());
        return;
    }
    const Rect t = toTarget(d);
    const Rect v = t.intersected(clip_);
    if (v.empty()) {
        return;
    }

    const bool smooth = mode == StretchMode::Halftone;
    const bool shrinkX = src.width > d.width;
    const bool shrinkY = src.height > d.height;
    // One shrinking axis is enough to choose averaging for both; an axis that grows then has runs
    // of a single pixel.
    if (smooth && (shrinkX || shrinkY)) {
        // Averages the source pixels under each destination pixel.
        auto xs = boxSamples(src.x, src.width, d.width, mirrorX, image.width());
        auto ys = boxSamples(src.y, src.height, d.height, mirrorY, image.height());
        for (int y = v.top(); y < v.bottom(); ++y) {
            const Sample& sy = ys[size_t(y - t.y)];
            if (!sy.inside) {
                continue;
            }
            uint32_t* out = target_.row(y);
            for (int x = v.left(); x < v.right(); ++x) {
                const Sample& sx = xs[size_t(x - t.x)];
                if (!sx.inside) {
                    continue;
                }
                // Channels are summed apart so that they cannot carry into each other. Both inside
                // flags were checked, so each run holds a pixel and count is at least 1. The
                // division drops fractions: 255 and 0 average to 127.
                uint32_t r = 0, g = 0, b = 0, count = 0;
                for (int yy = sy.first; yy < sy.second; ++yy) {
                    const uint32_t* in = image.row(yy);
                    for (int xx = sx.first; xx < sx.second; ++xx) {
                        uint32_t p = in[xx];
                        r += (p >> 16) & 0xFF;
                        g += (p >> 8) & 0xFF;
                        b += p & 0xFF;
                        ++count;
                    }
                }
                out[x] = 0xFF000000u | ((r / count) << 16) | ((g / count) << 8) | (b / count);
            }
        }
        return;
    }
    if (smooth) {
        auto xs = bilinearSamples(src.x, src.width, d.width, mirrorX, image.width());
        auto ys = bilinearSamples(src.y, src.height, d.height, mirrorY, image.height());
        for (int y = v.top(); y < v.bottom(); ++y) {
            const Sample& sy = ys[size_t(y - t.y)];
            if (!sy.inside) {
                continue;
            }
            const uint32_t* r0 = image.row(sy.first);
            const uint32_t* r1 = image.row(sy.second);
            uint32_t* out = target_.row(y);
            for (int x = v.left(); x < v.right(); ++x) {
                const Sample& sx = xs[size_t(x - t.x)];
                if (!sx.inside) {
                    continue;
                }
                // Mixes along x in the two source rows first, then between those results along y.
                uint32_t top = lerp(r0[sx.first], r0[sx.second], sx.weight);
                uint32_t bottom = lerp(r1[sx.first], r1[sx.second], sx.weight);
                out[x] = lerp(top, bottom, sy.weight);
            }
        }
        return;
    }
    // What remains is BlackOnWhite. Each pixel is copied whole, with its alpha set to opaque.
    auto xs = nearestSamples(src.x, src.width, d.width, mirrorX, image.width());
    auto ys = nearestSamples(src.y, src.height, d.height, mirrorY, image.height());
    for (int y = v.top(); y < v.bottom(); ++y) {
        const Sample& sy = ys[size_t(y - t.y)];
        if (!sy.inside) {
            continue;
        }
        const uint32_t* in = image.row(sy.first);
        uint32_t* out = target_.row(y);
        for (int x = v.left(); x < v.right(); ++x) {
            const Sample& sx = xs[size_t(x - t.x)];
            if (sx.inside) {
                out[x] = in[sx.first] | 0xFF000000u;
            }
        }
    }
}

void Canvas::drawImage(const Image& image, const Rect& dst) noexcept {
    if (image.empty() || dst.empty()) {
        return;
    }
    const Rect t = toTarget(dst);
    const Rect v = t.intersected(clip_);
    auto xs = nearestSamples(0, image.width(), dst.width, false, image.width());
    auto ys = nearestSamples(0, image.height(), dst.height, false, image.height());
    for (int y = v.top(); y < v.bottom(); ++y) {
        const uint32_t* in = image.row(ys[size_t(y - t.y)].first);
        uint32_t* out = target_.row(y);
        for (int x = v.left(); x < v.right(); ++x) {
            uint32_t p = in[xs[size_t(x - t.x)].first];
            // The top byte of the source pixel is its alpha and sets how strongly it covers what
            // is already there.
            out[x] = pixel::mix(p, out[x], p >> 24);
        }
    }
}

}  // namespace ui
