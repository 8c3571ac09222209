#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/ui/Image.h"

namespace ui {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const noexcept { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

std::optional<Image> loadImageFile(const std::filesystem::path& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        return std::nullopt;
    }
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb || argb->w <= 0 || argb->h <= 0) {
        return std::nullopt;
    }
    Image image(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(y) * size_t(argb->pitch));
        std::copy_n(src, argb->w, image.row(y));
    }
    return image;
}

bool savePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) {
        return false;
    }
    // SDL only reads the pixels; the cast does not let it write them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.row(0)), image.width(),
                                                          image.height(), 32, image.width() * 4,
                                                          SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return false;
    }
    return IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

}  // namespace ui
