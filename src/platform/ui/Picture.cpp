/*
 * Turns image files and tag bytes into pictures whose copies share one immutable Image, and
 * converts between pixels and HIMETRIC. Both loaders wrap the decoded image only when decoding
 * succeeded.
 */
#include "platform/ui/Picture.h"

#include <cmath>

#include "platform/profile/ProfileFile.h"

namespace ui {

Picture::Picture(Image image) : image_(std::make_shared<const Image>(std::move(image))) {}

namespace {

// Every folder of the path and the file itself may differ in letter case.
std::filesystem::path resolveEachPart(const std::filesystem::path& path) {
    std::filesystem::path out;
    for (const auto& part : path) {
        // Each part is looked up inside the folder resolved so far, so a folder whose case differs
        // is already corrected when the next part is sought.
        out = out.empty() ? part : profile::resolveFileName(out / part);
    }
    return out;
}

}  // namespace

std::optional<Picture> Picture::load(const std::filesystem::path& path) {
    if (path.empty()) {
        return std::nullopt;
    }
    std::optional<Image> image = loadImageFile(resolveEachPart(path));
    if (!image) {
        return std::nullopt;
    }
    return Picture(std::move(*image));
}

std::optional<Picture> Picture::decodeCover(std::string_view bytes) {
    std::optional<Image> image = decodeCoverPicture(bytes);
    if (!image) {
        return std::nullopt;
    }
    return Picture(std::move(*image));
}

const Image& Picture::image() const noexcept {
    // Static, so the returned reference stays valid when there is no image.
    static const Image none;
    return image_ ? *image_ : none;
}

int Picture::widthHimetric() const noexcept {
    return pixelsToHimetric(width());
}

int Picture::heightHimetric() const noexcept {
    return pixelsToHimetric(height());
}

int pixelsToHimetric(int pixels, int dpi) noexcept {
    // At 96 dpi, 100 pixels give 2645.83, rounded to 2646; himetricToPixels turns that back into
    // 100.
    return int(std::lround(double(pixels) * 2540.0 / dpi));
}

int himetricToPixels(int himetric, int dpi) noexcept {
    return int(std::lround(double(himetric) * dpi / 2540.0));
}

}  // namespace ui
