/*
 * Shows a picture at its own size or stretched to the control. Setting a picture records whether
 * it has transparency and drops the scaled copy; painting makes that copy when needed and picks
 * alpha drawing or a plain copy.
 */
#include "platform/ui/ImageControl.h"

#include "platform/ui/Canvas.h"

namespace ui {

namespace {

bool hasTransparency(const Image& image) {
    for (int y = 0; y < image.height(); ++y) {
        const uint32_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] >> 24) != 0xFF) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Scales colours and, if any pixel is not opaque, alpha in a second pass. An empty picture or size
// gives back the fresh surface undrawn.
Image scaleImage(const Image& image, Size size) {
    Image out(size.width, size.height);
    if (image.empty() || size.empty()) {
        return out;
    }
    Canvas colours(out);
    colours.stretchBlit(image, image.rect(), out.rect(), StretchMode::Halftone);
    if (!hasTransparency(image)) {
        return out;
    }
    // The smooth stretch keeps colours only: stretch the coverage the same
    // way, carried as a grey picture, and put it back as alpha.
    Image coverage(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const uint32_t* in = image.row(y);
        uint32_t* grey = coverage.row(y);
        for (int x = 0; x < image.width(); ++x) {
            // Alpha moves into the lowest byte of an opaque pixel: 0x80123456 becomes 0xFF000080,
            // and the merge below reads that byte back.
            grey[x] = 0xFF000000u | (in[x] >> 24);
        }
    }
    Image alpha(size.width, size.height);
    Canvas(alpha).stretchBlit(coverage, coverage.rect(), alpha.rect(), StretchMode::Halftone);
    for (int y = 0; y < size.height; ++y) {
        uint32_t* row = out.row(y);
        const uint32_t* a = alpha.row(y);
        for (int x = 0; x < size.width; ++x) {
            row[x] = (row[x] & 0x00FFFFFFu) | ((a[x] & 0xFFu) << 24);
        }
    }
    return out;
}

ImageControl::ImageControl(Form& parent) : Control(parent) {
    setAutoRedraw(false);
}

void ImageControl::setPicture(const Picture& picture) {
    picture_ = picture;
    translucent_ = picture_.hasBitmap() && hasTransparency(picture_.image());
    // The cached copy is checked by size alone, so a new picture must clear it or the old one
    // would still be drawn.
    scaled_ = Image();
    // Without stretching, the control takes on the picture's size.
    if (!stretch_ && picture_.hasBitmap()) {
        move({left(), top(), picture_.width(), picture_.height()});
    }
    invalidate();
}

void ImageControl::setStretch(bool on) {
    stretch_ = on;
    invalidate();
}

const Image& ImageControl::scaledTo(Size size) {
    // Rescales only when the size changes, so repeated paints reuse the copy.
    if (scaled_.size() != size) {
        scaled_ = scaleImage(picture_.image(), size);
    }
    return scaled_;
}

void ImageControl::paint(Canvas& canvas) {
    if (!picture_.hasBitmap()) {
        return;
    }
    // A stretched control that already has the picture's size draws the original and skips
    // scaling.
    const Image& source =
        stretch_ && size() != Size{picture_.width(), picture_.height()} ? scaledTo(size()) : picture_.image();
    if (translucent_) {
        canvas.drawImage(source, source.rect());
    } else {
        canvas.blit(source, source.rect(), {0, 0});
    }
}

}  // namespace ui
