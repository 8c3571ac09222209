/*
 * Finds the GPS skin's files on disk and applies their text to a GPSSkin. Each line is split at
 * commas, its first character picks the kind of record, and the fields are written straight into
 * the skin. A value that is missing or unusable leaves the target as it was, so what an earlier
 * line or file set can live on. Pictures are looked up through a resolver passed in, which keeps
 * the text reading itself free of disk access. File names are matched without regard to letter
 * case, one path part at a time.
 */
#include "navigation/gps/GPSSkinFile.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "core/debuglog.h"
#include "core/textlines.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"

namespace fs = std::filesystem;

namespace navigation {

namespace {

// The fields of one record line; each setter leaves its target alone when
// the field is missing or does not convert.
class Record {
public:
    // The fields are views into the line, so a Record must not outlive the text it was made from.
    // Field 0 holds the record letter; the data starts at field 1.
    explicit Record(std::string_view line) : fields_(core::splitFields(line, ',')) {}

    std::optional<std::string_view> field(size_t i) const {
        return i < fields_.size() ? std::optional(fields_[i]) : std::nullopt;
    }

    void number(size_t i, int32_t& target) const {
        static const runtime::NumberStyle kPoint{};
        const auto text = field(i);
        const auto value = text ? runtime::parseNumber(*text, kPoint) : std::nullopt;
        if (!value) {
            return;
        }
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The range is tested
        // after rounding and before the cast, because casting a double that does not fit is
        // undefined; 2147483647.6 rounds up out of range and leaves the target alone.
        const double whole = runtime::roundHalfEven(*value);
        if (whole >= -2147483648.0 && whole <= 2147483647.0) {
            target = static_cast<int32_t>(whole);
        }
    }

    void boolean(size_t i, bool& target) const {
        static const runtime::NumberStyle kPoint{};
        const auto text = field(i);
        if (const auto value = text ? runtime::parseBoolean(*text, kPoint) : std::nullopt) {
            target = *value;
        }
    }

    // Unlike a number, a field that is present but empty does count here: it sets the target to an
    // empty string.
    void text(size_t i, std::string& target, bool trimmed = false) const {
        if (const auto value = field(i)) {
            target = trimmed ? runtime::trimBlanks(*value) : *value;
        }
    }

private:
    std::vector<std::string_view> fields_;
};

// The factor is screen size over native size: 1024 on a native 800 gives 1.28. The native size
// starts at 0, so a missing field, an unreadable one and a written 0 all skip the division and
// keep the earlier factor.
void readScale(const Record& r, size_t i, int32_t screen, float& scale) {
    int32_t native = 0;
    r.number(i, native);
    if (native != 0) {
        scale = static_cast<float>(screen) / static_cast<float>(native);
    }
}

// The result points into `styles`, so the caller changes the label's style in place; an unknown
// name gives null and its record is skipped.
GPSSkinElement* labelStyle(GPSLabelStyles& styles, std::string_view name) {
    if (runtime::equalsIgnoreCase(name, "SPEED")) {
        return &styles.lbGPSSpeed;
    }
    if (runtime::equalsIgnoreCase(name, "STATUS")) {
        return &styles.lbGPSStatus;
    }
    if (runtime::equalsIgnoreCase(name, "DIRECTION")) {
        return &styles.lbGPSHeading;
    }
    if (runtime::equalsIgnoreCase(name, "VOLUME")) {
        return &styles.lbGPSVolume;
    }
    return nullptr;
}

// Letters are compared as written, so a lower-case "g" falls through to the default and is
// ignored.
void applyRecord(GPSSkin& skin, const Record& r, char letter, int32_t screenWidth, int32_t screenHeight,
                 const GPSPictureResolver& resolvePicture) {
    switch (letter) {
        case 'G': {
            const auto set = r.field(1);
            const auto file = r.field(2);
            if (set && file) {
                // A picture that is not found resolves to an empty path, which leaves the set's
                // earlier picture in place.
                SetGPSButtonPicture(skin, *set, resolvePicture(*file));
            }
            break;
        }
        case 'S': {
            GPSSkinElement& s = skin.ScrollerStyle;
            r.number(1, s.x);
            r.number(2, s.y);
            r.number(3, s.width);
            r.number(4, s.fontSize);
            r.text(5, s.fontName, true);
            r.boolean(6, s.bold);
            r.boolean(7, s.italic);
            break;
        }
        case 'B': {
            // Each B line adds a button, even when none of its fields can be used; those fields
            // then stay 0 or empty. The other records overwrite fixed places instead.
            GPSSkinElement& b = skin.GPSButtons.emplace_back();
            r.number(1, b.x);
            r.number(2, b.y);
            r.number(3, b.width);
            r.number(4, b.height);
            r.text(5, b.name);
            break;
        }
        case 'N':
            readScale(r, 1, screenWidth, skin.GPSScaleX);
            readScale(r, 2, screenHeight, skin.GPSScaleY);
            break;
        case 'A': {
            // The layout name comes last but decides the target, so it is read first. A line too
            // short to have it matches neither area and sets nothing.
            const std::string_view layout = r.field(5).value_or("");
            GPSSkinElement* area = runtime::equalsIgnoreCase(layout, "STANDARD") ? &skin.NavAreaStandard
                                   : runtime::equalsIgnoreCase(layout, "MUSIC")  ? &skin.NavAreaMusic
                                                                                 : nullptr;
            if (area) {
                r.number(1, area->x);
                r.number(2, area->y);
                r.number(3, area->width);
                r.number(4, area->height);
            }
            break;
        }
        case 'L':
            // The label's name is field 8, so a line needs nine fields, the letter included, to
            // have any effect.
            if (GPSSkinElement* style = labelStyle(skin.labelStyles, r.field(8).value_or(""))) {
                r.number(1, style->x);
                r.number(2, style->y);
                r.number(3, style->fontSize);
                r.text(4, style->fontName);
                r.number(5, style->colour);
                r.boolean(6, style->bold);
                r.boolean(7, style->italic);
            }
            break;
        default:
            break;
    }
}

// Folders pass as well, which findIgnoringCase needs for the middle parts of a path. An error
// during the lookup counts as absent and does not throw.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace

std::optional<fs::path> findIgnoringCase(const fs::path& folder, const fs::path& relative) {
    fs::path at = folder;
    for (const fs::path& part : relative) {
        // Skips the root of an absolute name and the empty part after a trailing slash. Appending
        // "/" would replace the whole path built so far, so "/a/b.png" is looked up as a/b.png
        // under the folder.
        if (part.empty() || part == "/") {
            continue;
        }
        std::error_code ec;
        // The spelling as given wins; only when it does not exist is another letter case tried.
        // With "Common" on disk, "COMMON/GPSPICS" first becomes "Common", and GPSPICS is then
        // sought inside it.
        if (fs::exists(at / part, ec)) {
            at /= part;
            continue;
        }
        const fs::path found = profile::resolveFileName(at / part);
        if (!isFile(found)) {
            return std::nullopt;
        }
        at = found;
    }
    // When `relative` had no usable part the path is still the folder itself, which is not a
    // match.
    if (at == folder || !isFile(at)) {
        return std::nullopt;
    }
    return at;
}

std::optional<fs::path> ChooseGPSSkinFile(const GPSSkinContext& context) {
    if (auto own = findIgnoringCase(context.skinFolder, "GPSMain.isn")) {
        return own;
    }
    if (auto fallback = findIgnoringCase(context.programFolder, "COMMON/GPSPICS/DEFAULT.isn")) {
        core::WriteDebugLog("Current skin does not contain GPS information. Using Default GPS skin");
        return fallback;
    }
    core::WriteDebugLog("Searching for APP.PATH\\COMMON\\GPSPICS\\DEFAULT.isn");
    core::WriteDebugLog("Could not use default GPS skin.. Default GPS skin missing");
    return std::nullopt;
}

std::string ResolveGPSPicture(const GPSSkinContext& context, std::string_view fileName) {
    // Without this test an empty name would match the COMMON/GPSPICS folder itself and return it
    // as a picture.
    if (fileName.empty()) {
        return {};
    }
    const fs::path name{std::string(fileName)};
    if (auto own = findIgnoringCase(context.skinFolder, name)) {
        return own->string();
    }
    if (auto common = findIgnoringCase(context.programFolder, fs::path("COMMON") / "GPSPICS" / name)) {
        return common->string();
    }
    return {};
}

void SetGPSButtonPicture(GPSSkin& skin, std::string_view setName, const std::string& path) {
    if (path.empty()) {
        return;
    }
    // The position in the name table is also the GPSPictureSet value by which GPSSkin::picture
    // reads, so the table and the enum must keep the same order.
    for (size_t i = 0; i < kGPSPictureSetNames.size(); ++i) {
        if (runtime::equalsIgnoreCase(setName, kGPSPictureSetNames[i])) {
            skin.GPSButtonPics[i] = path;
            return;
        }
    }
}

void ReadGPSSkinText(GPSSkin& skin, std::string_view text, int32_t screenWidth, int32_t screenHeight,
                     const GPSPictureResolver& resolvePicture) {
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        // The empty test has to come first, since front() on an empty view is undefined. Lines are
        // not trimmed: one that starts with a blank has no known letter and does nothing.
        if (line->empty() || line->front() == '/') {
            continue;
        }
        applyRecord(skin, Record(*line), line->front(), screenWidth, screenHeight, resolvePicture);
    }
}

void LoadGPSSkin(GPSSkin& skin, const fs::path& file, const GPSSkinContext& context) {
    // B records append, so without the clearing a second load would list the buttons of both
    // files. Both are cleared even when the file then cannot be read, while scales, areas and
    // styles stay.
    skin.GPSButtonPics = {};
    skin.GPSButtons.clear();
    if (const std::optional<std::string> text = profile::readFileText(file)) {
        ReadGPSSkinText(skin, *text, context.screenWidth, context.screenHeight,
                        [&](std::string_view name) { return ResolveGPSPicture(context, name); });
    }
    // Each axis is mended on its own: a usable width with a missing height keeps its factor across
    // and gets 1 down. A screen size of 0 also gives a factor of 0 and ends up here.
    if (skin.GPSScaleX == 0 || skin.GPSScaleY == 0) {
        // Without a native size every scaled button would be empty and every
        // touch would leave the screen.
        skin.GPSScaleX = skin.GPSScaleX == 0 ? 1.0f : skin.GPSScaleX;
        skin.GPSScaleY = skin.GPSScaleY == 0 ? 1.0f : skin.GPSScaleY;
        core::WriteDebugLog("GPS skin " + file.string() + " gives no native resolution: using scale 1");
    }
}

}  // namespace navigation
