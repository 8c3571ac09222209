#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace ui {

// A 32-bit pixel surface (0xAARRGGBB, rows top to bottom). Surfaces of forms
// and controls are opaque; icons and pictures with transparency carry alpha.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::black());

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    Size size() const noexcept { return {width_, height_}; }
    Rect rect() const noexcept { return {0, 0, width_, height_}; }
    bool empty() const noexcept { return width_ <= 0 || height_ <= 0; }

    uint32_t* row(int y) noexcept { return pixels_.data() + size_t(y) * size_t(width_); }
    const uint32_t* row(int y) const noexcept { return pixels_.data() + size_t(y) * size_t(width_); }
    Color pixel(int x, int y) const noexcept { return Color(row(y)[x]); }
    void setPixel(int x, int y, Color c) noexcept { row(y)[x] = c.argb; }

    void fill(Color c) noexcept;
    // New size; what fits is kept at the top left, the rest is `fill`.
    void resize(Size size, Color fill);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
};

// Coverage of a run of text, 0 to 255 per pixel, coloured when drawn.
struct AlphaMask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Reads BMP, JPEG, GIF or PNG; nullopt when the file is missing or no picture.
std::optional<Image> loadImageFile(const std::filesystem::path& path);

// A picture held in a tag: JPEG, PNG, GIF or BMP, told by its first bytes
// and decoded from memory by that format's decoder alone, so no other
// decoder ever sees bytes from a file; nullopt for anything else.
std::optional<Image> decodeCoverPicture(std::string_view bytes);

// Writes the image as PNG; returns whether it was written.
bool savePng(const Image& image, const std::filesystem::path& path);

}  // namespace ui
