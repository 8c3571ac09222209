/*
 * Reads a program file's version resource and offers its strings and fixed fields as text or raw
 * numbers. Setting a file name runs load, which finds the resource, parses it, picks a translation
 * and fills the three members the getters work from. The getters never touch the file again, so
 * they describe it as it was at the last load. Each failing step throws with its own number.
 */
#include "core/versioninfo.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/runtime/Error.h"

namespace core {

namespace {

[[noreturn]] void fail(int32_t number, const char* description) {
    throw runtime::Error(number, description, "VersionInfo");
}

int32_t hexPart(const std::string& translation, size_t from) {
    // The length check guarantees four digits from either offset, so substr and stoul have
    // something to work on; before a load the translation is empty and the result is 0.
    if (translation.size() != 8) {
        return 0;
    }
    return static_cast<int32_t>(std::stoul(translation.substr(from, 4), nullptr, 16));
}

}  // namespace

void VersionInfo::FileName(const std::string& name) {
    // Stored before loading, so the getter returns the new name even when load throws.
    fileName_ = name;
    load(name);
}

void VersionInfo::ModuleName(const std::string& name) {
    moduleName_ = name;
    fail(kNoModuleHandle, "Unable to retrieve module handle.");
}

void VersionInfo::load(const std::string& file) {
    // Everything from the previous file is cleared first. If a later step throws, the strings come
    // back empty instead of belonging to the old file.
    data_.reset();
    translation_.clear();
    fixed_ = {};
    if (file.empty()) {
        fail(
            kNoFileName,
            "Either you haven't specified a valid file name, or the module you specified can't be associated "
            "with a file.");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> image;
    if (in) {
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto block = version::findVersionResource(image);
    // A file that cannot be opened and one without a version resource end in the same error.
    // Reading through istreambuf_iterator does not set the stream's end-of-file state, so `in`
    // still tells whether the opening worked.
    if (!in || !block) {
        fail(kNoVersionSize,
             "Unable to retrieve the version info size. Perhaps the module name or file name is invalid.");
    }
    auto data = version::parseVersionBlock(*block);
    if (!data) {
        fail(kNoVersionInfo, "Unable to retrieve version information.");
    }
    if (data->translations.empty()) {
        fail(kNoTranslation, "Unable to retrieve language and code page information.");
    }
    // Only the first translation is used. The language is in the low word and the code page in the
    // high one, so 0x04E40409 is printed as "040904E4"; the ninth char is for the terminating NUL.
    const uint32_t t = data->translations.front();
    char text[9];
    std::snprintf(text, sizeof text, "%04X%04X", t & 0xFFFFu, t >> 16);
    translation_ = text;
    if (translation_ == "00000000") {
        translation_ = "040904E4";
    }
    // data_ is still empty at this point, so without the fixed block the strings stay unavailable
    // too, although the translation is already set.
    if (!data->fixed) {
        fail(kNoFixedInfo, "Unable to retrieve fixed file version information.");
    }
    // Copied before the move below, which takes the contents out of `data`.
    fixed_ = *data->fixed;
    data_ = std::move(data);
}

int32_t VersionInfo::Language() const {
    return hexPart(translation_, 0);
}
int32_t VersionInfo::CodePage() const {
    return hexPart(translation_, 4);
}

std::string VersionInfo::value(const char* name) const {
    if (!data_) {
        return {};
    }
    // A name the table lacks gives an empty string, the same as no loaded file.
    std::string v = version::findString(*data_, translation_, name).value_or(std::string());
    return v.substr(0, v.find('\0'));
}

int32_t VersionInfo::FileFlagsRaw() const {
    // Only bits that the mask marks as valid count: flags 3 with mask 2 give 2.
    return static_cast<int32_t>(fixed_.fileFlags & fixed_.fileFlagsMask);
}

std::string VersionInfo::FileFlags() const {
    const uint32_t flags = static_cast<uint32_t>(FileFlagsRaw());
    struct Flag {
        uint32_t bit;
        const char* text;
    };
    std::string out;
    // The order here is the order in the text, and each word brings its own trailing space: 3
    // gives "Debug Pre-release ". A bit without an entry adds nothing.
    for (const Flag f : {Flag{1, "Debug "}, Flag{4, "Patched "}, Flag{2, "Pre-release "}, Flag{8, "Private "},
                         Flag{32, "Special "}}) {
        if (flags & f.bit) {
            out += f.text;
        }
    }
    return out;
}

int32_t VersionInfo::FileOSRaw() const {
    return static_cast<int32_t>(fixed_.fileOS);
}

std::string VersionInfo::FileOS() const {
    static const char* const kApi[] = {"Unknown API", "Win16 API", "PM16 API", "PM32 API", "Win32 API"};
    static const char* const kOn[] = {"", " on DOS", " on OS2/16", " on OS2/32", " on Windows NT"};
    // The low word picks the API and the high word the system beneath it: 0x00040004 gives "Win32
    // API on Windows NT". An unlisted low word reads "Unknown API", an unlisted high word adds
    // nothing.
    const uint32_t low = fixed_.fileOS & 0xFFFFu, high = fixed_.fileOS >> 16;
    return std::string(low <= 4 ? kApi[low] : kApi[0]) + (high <= 4 ? kOn[high] : "");
}

int32_t VersionInfo::FileTypeRaw() const {
    return static_cast<int32_t>(fixed_.fileType);
}

std::string VersionInfo::FileType() const {
    switch (fixed_.fileType) {
        case 0:
            return "Unknown";
        case 1:
            return "Application";
        case 2:
            return "DLL";
        case 3:
            return "Driver";
        case 4:
            return "Font";
        case 5:
            return "VXD";
        case 7:
            return "Static-link library";
        default:
            return {};
    }
}

int32_t VersionInfo::FileSubTypeRaw() const {
    return static_cast<int32_t>(fixed_.fileSubtype);
}

std::string VersionInfo::FileSubType() const {
    static const char* const kDrivers[] = {"Unknown",     "Printer", "Keyboard",       "Language",
                                           "Display",     "Mouse",   "Network",        "System",
                                           "Installable", "Sound",   "Communications", "Input Method"};
    static const char* const kFonts[] = {"Unknown", "Raster", "Vector", "TrueType"};
    // The number means something different for each file type: 2 is "Keyboard" for a driver,
    // "Vector" for a font and plain "2" for a VXD. Numbers past the end of a table give an empty
    // string.
    const uint32_t sub = fixed_.fileSubtype;
    switch (fixed_.fileType) {
        case 3:
            return sub < 12 ? kDrivers[sub] : "";
        case 4:
            return sub < 4 ? kFonts[sub] : "";
        case 5:
            return std::to_string(sub);
        default:
            return {};
    }
}

}  // namespace core
