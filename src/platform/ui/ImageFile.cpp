#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <memory>
#include <string_view>

#include "platform/ui/Image.h"

namespace ui {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const noexcept { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

using Decoder = SDL_Surface* (*)(SDL_RWops*);

// The decoder of a cover picture's format, by the format's signature.
Decoder coverDecoder(std::string_view bytes) {
    const struct {
        std::string_view signature;
        Decoder decode;
    } kinds[] = {
        {"\xFF\xD8\xFF", IMG_LoadJPG_RW}, {"\x89PNG\r\n\x1A\n", IMG_LoadPNG_RW},
        {"GIF87a", IMG_LoadGIF_RW},       {"GIF89a", IMG_LoadGIF_RW},
        {"BM", IMG_LoadBMP_RW},
    };
    for (const auto& kind : kinds) {
        if (bytes.starts_with(kind.signature)) {
            return kind.decode;
        }
    }
    return nullptr;
}

std::optional<Image> toImage(SurfacePtr loaded) {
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

}  // namespace

std::optional<Image> loadImageFile(const std::filesystem::path& path) {
    return toImage(SurfacePtr(IMG_Load(path.c_str())));
}

std::optional<Image> decodeCoverPicture(std::string_view bytes) {
    const Decoder decode = coverDecoder(bytes);
    if (decode == nullptr || bytes.size() > size_t(INT_MAX)) {
        return std::nullopt;
    }
    struct RwCloser {
        void operator()(SDL_RWops* rw) const noexcept { SDL_RWclose(rw); }
    };
    const std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromConstMem(bytes.data(), int(bytes.size())));
    if (!rw) {
        return std::nullopt;
    }
    return toImage(SurfacePtr(decode(rw.get())));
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
