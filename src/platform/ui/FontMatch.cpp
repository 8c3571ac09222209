/*
 * Turns a face name with bold and italic wishes into a font file by way of fontconfig. The public
 * lookup keeps its answers in a map for the rest of the run; on a miss it builds a pattern, lets
 * fontconfig complete it and reads the file, face index and style of the best match. Failed
 * lookups are stored as well, so they are not retried.
 */
#include "platform/ui/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>

namespace ui {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const noexcept { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool fontconfigReady() {
    // A static local runs the initialisation once; a failure is remembered too, and later queries
    // then give up at once.
    static const bool ready = [] {
        if (FcInit() == FcFalse) {
            return false;
        }
        // Hands back fontconfig's caches at exit, so leak checkers see none.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

std::optional<FontMatch> queryFontconfig(const std::string& name, bool bold, bool italic) {
    if (!fontconfigReady()) {
        return std::nullopt;
    }
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) {
        return std::nullopt;
    }
    const std::string family = name.empty() ? std::string("sans-serif") : name;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must come before the match: the first applies the configured aliases and
    // rules, the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(nullptr, pattern.get(), &result));
    if (!found) {
        return std::nullopt;
    }
    FontMatch match;
    FcChar8* text = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &text) != FcResultMatch || text == nullptr) {
        return std::nullopt;
    }
    // The string belongs to the found pattern, so it is copied before that pattern is destroyed on
    // return.
    match.file = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &text) == FcResultMatch && text != nullptr) {
        match.family = reinterpret_cast<const char*>(text);
    }
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &match.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(found.get(), FC_SLANT, 0, &slant);
    // Style is read from the match, not the request: asking for bold and getting a medium face
    // yields bold = false.
    match.bold = weight >= FC_WEIGHT_DEMIBOLD;
    match.italic = slant != FC_SLANT_ROMAN;
    return match;
}

}  // namespace

std::optional<FontMatch> matchFont(const std::string& name, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, std::optional<FontMatch>> cache;
    auto key = std::make_tuple(name, bold, italic);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, queryFontconfig(name, bold, italic)).first;
    }
    return it->second;
}

}  // namespace ui
