/*
 * Measures text and renders it to coverage masks with SDL_ttf, using the face files that
 * matchFont() finds. A Font is only a description until something is measured or drawn; then it
 * takes a shared FontFace from a run-wide cache and keeps it until a setter changes the
 * description. Each FontFace remembers recent widths and masks by text. Where no face can be
 * opened, sizes are 0, masks are null and names are empty, so callers need no separate error path.
 */
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/ui/FontMatch.h"
#include "platform/ui/TextEncoding.h"

namespace ui {

namespace {

// The face draws no tab: a tab is blanks up to the next stop of eight
// characters, as lists that line their columns up with tabs expect.
std::string expandTabs(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') {
            // Fills to the next multiple of eight, at least one blank: after "ab" it adds 6, after
            // eight characters it adds 8. The count is in bytes of the text as passed in, so tabs
            // have to be expanded before the conversion to UTF-8, where one character may take
            // several bytes.
            out.append(8 - out.size() % 8, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// One opened face at one pixel size and style, with the coverage of the
// texts drawn lately (lists repaint the same rows again and again).
class FontFace {
public:
    FontFace(const FontMatch& match, int pixelSize, bool bold, bool italic) : family_(match.family) {
        // At 72 dots per inch a point is one pixel, so the size passed is the pixel size. On
        // failure font_ stays null and valid() tells the caller.
        font_ = TTF_OpenFontIndexDPI(match.file.c_str(), pixelSize, match.index, 72, 72);
        if (font_ != nullptr) {
            int style = TTF_STYLE_NORMAL;
            // A family without a bold or italic face is slanted or thickened.
            if (bold && !match.bold) {
                style |= TTF_STYLE_BOLD;
            }
            if (italic && !match.italic) {
                style |= TTF_STYLE_ITALIC;
            }
            TTF_SetFontStyle(font_, style);
            TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);
        }
    }
    ~FontFace() {
        if (font_ != nullptr) {
            TTF_CloseFont(font_);
        }
    }
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const noexcept { return font_ != nullptr; }
    const std::string& family() const noexcept { return family_; }
    int height() const { return font_ != nullptr ? TTF_FontHeight(font_) : 0; }

    // Cached like the masks: labels and scrolling text measure the same
    // strings on every paint and tick.
    int width(std::string_view text) {
        if (font_ == nullptr || text.empty()) {
            return 0;
        }
        std::string key(text);
        auto it = widths_.find(key);
        if (it != widths_.end()) {
            return it->second;
        }
        // At 512 texts the whole cache is emptied instead of tracking which entry is oldest; texts
        // still in use are measured again.
        if (widths_.size() >= kMaxWidths) {
            widths_.clear();
        }
        int w = 0;
        int h = 0;
        std::string utf8 = toUtf8(expandTabs(text));
        if (TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) {
            // A failed measurement counts as 0 and is cached as such, so it isn't tried again
            // until the cache is emptied.
            w = 0;
        }
        widths_.emplace(std::move(key), w);
        return w;
    }

    // The mask returned belongs to the cache. Adding others doesn't move it, but the call that
    // finds the cache full empties it, so callers should use the pointer at once and not store it.
    // Failures return null and are not cached, so the next call tries again.
    const AlphaMask* mask(std::string_view text) {
        if (font_ == nullptr || text.empty()) {
            return nullptr;
        }
        std::string key(text);
        auto it = masks_.find(key);
        if (it != masks_.end()) {
            return &it->second;
        }
        if (masks_.size() >= kMaxMasks) {
            masks_.clear();
        }
        std::string utf8 = toUtf8(expandTabs(text));
        // Blended rendering puts the smoothed glyph shape in the alpha channel; the colour itself
        // is not used.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            return nullptr;
        }
        AlphaMask m;
        m.width = rendered->w;
        m.height = rendered->h;
        m.coverage.resize(size_t(m.width) * size_t(m.height));
        // Fixes the pixel layout that the loop below reads. The first surface is freed before the
        // result is checked, so the failure path doesn't leak it.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (argb == nullptr) {
            return nullptr;
        }
        for (int y = 0; y < m.height; ++y) {
            // Rows are found by pitch, in bytes, since a surface may pad its rows beyond four
            // bytes a pixel; the mask has no padding.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                size_t(y) * size_t(argb->pitch));
            for (int x = 0; x < m.width; ++x) {
                // Alpha is the top byte in ARGB8888: 0x80FFFFFF gives a coverage of 128.
                m.coverage[size_t(y) * size_t(m.width) + size_t(x)] = uint8_t(row[x] >> 24);
            }
        }
        SDL_FreeSurface(argb);
        return &masks_.emplace(std::move(key), std::move(m)).first->second;
    }

private:
    static constexpr size_t kMaxMasks = 512;
    static constexpr size_t kMaxWidths = 512;
    TTF_Font* font_ = nullptr;
    std::string family_;
    std::unordered_map<std::string, AlphaMask> masks_;
    std::unordered_map<std::string, int> widths_;
};

namespace {

std::shared_ptr<FontFace> openFace(const std::string& name, int pixelSize, bool bold, bool italic) {
    // Runs once; if SDL_ttf can't start, every later call returns null as well.
    static bool ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        return nullptr;
    }
    std::optional<FontMatch> match = matchFont(name, bold, italic);
    if (!match) {
        return nullptr;
    }
    // Faces are few (the skins name five fonts) and live for the run.
    static std::map<std::tuple<std::string, int, int, bool, bool>, std::shared_ptr<FontFace>> faces;
    // Keyed by the file found, not the name asked for, so two names that lead to the same file
    // share a face. Bold and italic are part of the key because they may be synthesised on that
    // same file.
    auto key = std::make_tuple(match->file, match->index, pixelSize, bold, italic);
    auto it = faces.find(key);
    if (it == faces.end()) {
        auto face = std::make_shared<FontFace>(*match, pixelSize, bold, italic);
        // A face that didn't open is not stored, so a later request tries the file again.
        if (!face->valid()) {
            return nullptr;
        }
        it = faces.emplace(key, std::move(face)).first;
    }
    return it->second;
}

}  // namespace

Font::Font() : Font("MS Sans Serif", 8.25f) {}

Font::Font(std::string name, float sizePoints, bool bold, bool italic)
    : name_(std::move(name)), size_(sizePoints), bold_(bold), italic_(italic) {}

void Font::setName(std::string name) {
    name_ = std::move(name);
    // Only this font's reference goes; the run-wide cache keeps the old face, and the next
    // measurement looks up the new one.
    face_.reset();
}

void Font::setSize(float sizePoints) {
    size_ = sizePoints;
    face_.reset();
}

void Font::setBold(bool on) {
    bold_ = on;
    face_.reset();
}

void Font::setItalic(bool on) {
    italic_ = on;
    face_.reset();
}

Font Font::withItalic(bool on) const {
    // Built from the description alone, so the copy finds its own face and this font stays as it
    // is.
    Font f(name_, size_, bold_, on);
    return f;
}

int Font::pixelSize() const noexcept {
    // Points are 1/72 inch: 8.25 points give 11 pixels, and 10 points give 13.33, rounded to 13.
    // Zero and negative sizes come out as 1.
    long px = std::lround(double(size_) * 96.0 / 72.0);
    return px < 1 ? 1 : int(px);
}

FontFace* Font::face() const {
    // A failed open leaves face_ empty, so each later call repeats the lookup.
    if (!face_) {
        face_ = openFace(name_, pixelSize(), bold_, italic_);
    }
    return face_.get();
}

int Font::lineHeight() const {
    FontFace* f = face();
    return f != nullptr ? f->height() : 0;
}

int Font::textWidth(std::string_view text) const {
    FontFace* f = face();
    return f != nullptr ? f->width(text) : 0;
}

const AlphaMask* Font::textMask(std::string_view text) const {
    FontFace* f = face();
    return f != nullptr ? f->mask(text) : nullptr;
}

std::string Font::suppliedFaceName() const {
    FontFace* f = face();
    return f != nullptr ? f->family() : std::string();
}

std::string suppliedFaceName(const std::string& requestedName) {
    // Asks for the regular style and opens no face, so unlike the member function it can name a
    // family whose file would not open.
    std::optional<FontMatch> match = matchFont(requestedName, false, false);
    return match ? match->family : std::string();
}

}  // namespace ui
