#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ui/Image.h"

namespace ui {

// A loaded picture, shared like the picture objects the screens pass
// around; none when default-constructed. Sizes are kept in pixels and
// offered in HIMETRIC (hundredths of a millimetre) as the layouts use them.
class Picture {
public:
    Picture() = default;
    explicit Picture(Image image);

    // BMP, JPEG, GIF or PNG. The file name is matched without regard to
    // letter case in its folder (skins made on Windows). nullopt when the
    // file is missing or is no picture.
    static std::optional<Picture> load(const std::filesystem::path& path);
    // The picture a tag holds (decodeCoverPicture); nullopt when it is none
    // of the formats a cover comes in.
    static std::optional<Picture> decodeCover(std::string_view bytes);

    // A picture with pixels (not none, not empty).
    bool hasBitmap() const noexcept { return image_ && !image_->empty(); }
    const Image& image() const noexcept;

    int width() const noexcept { return hasBitmap() ? image_->width() : 0; }
    int height() const noexcept { return hasBitmap() ? image_->height() : 0; }
    int widthHimetric() const noexcept;
    int heightHimetric() const noexcept;

private:
    std::shared_ptr<const Image> image_;
};

// HIMETRIC and pixels at the given pixels per inch (2540 HIMETRIC to the inch).
int pixelsToHimetric(int pixels, int dpi = 96) noexcept;
int himetricToPixels(int himetric, int dpi = 96) noexcept;

}  // namespace ui
