#include "radio/xmlogo.h"

#include <array>
#include <filesystem>
#include <string_view>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "shell/screens/XMChannelInfo.h"

namespace radio {

namespace {

constexpr std::array<const char*, 4> kKinds = {".jpg", ".gif", ".png", ".bmp"};
constexpr std::string_view kTraffic = "Traffic-Weather";

bool startsWith(const std::string& s, std::string_view p) {
    return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
}

bool endsWith(const std::string& s, std::string_view p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Apostrophes and "!" dropped, blanks as "_", lower case.
std::string baseStem(const std::string& chanName) {
    std::string stem;
    for (const char c : chanName) {
        if (c == '\'' || c == '!') {
            continue;
        }
        stem += c == ' ' ? '_' : c;
    }
    return runtime::toLowerAscii(stem);
}

// At most one of each mark, in this order, each on what the one before left.
std::string stripMarks(std::string stem) {
    const auto dropEnd = [&](std::string_view mark) {
        if (endsWith(stem, mark)) {
            stem.erase(stem.size() - mark.size());
        }
    };
    const auto dropStart = [&](std::string_view mark) {
        if (startsWith(stem, mark)) {
            stem.erase(0, mark.size());
        }
    };
    dropEnd("_xl");
    dropStart("xl_");
    dropEnd("_cm");
    dropStart("cm_");
    dropEnd("_sp");
    dropStart("sp_");
    return stem;
}

// The logo folder, each part found in any letter case (logos copied from
// Windows come as COMMON\XMPics, Rock.GIF).
std::filesystem::path logoFolder() {
    return core::appFile("COMMON/XMPICS");
}

std::string logoFile(const std::filesystem::path& folder, const std::string& name) {
    return profile::resolveFileName(folder / name).string();
}

// The first picture kind of `stem` that exists; empty when none.
std::string firstExisting(const std::filesystem::path& folder, const std::string& stem) {
    for (const char* kind : kKinds) {
        if (const std::string path = logoFile(folder, stem + kind); core::FileExists(path)) {
            return path;
        }
    }
    return {};
}

// Receiver names become file names: one that would leave the folder or
// name it is no logo of its own.
bool usableStem(const std::string& stem) {
    return stem.find('/') == std::string::npos && stem.find('\\') == std::string::npos && stem != "." &&
           stem != "..";
}

std::string lookUp(int32_t iChan) {
    if (iChan < 0 || iChan > 255) {
        throw runtime::makeError(runtime::err::kSubscriptOutOfRange);
    }
    const core::XMChannel chan = shell::xmChannelInfo().channel(int16_t(iChan));
    const std::filesystem::path folder = logoFolder();
    const std::string base = baseStem(chan.ChanName);
    std::string result;
    if (chan.ChanCategory == kTraffic) {
        // A traffic channel never falls back to default.gif.
        result = firstExisting(folder, "traffic-weather");
    } else if (base.empty()) {
        result = logoFile(folder, "default.gif");
    } else {
        const std::string stem = stripMarks(base);
        if (usableStem(stem)) {
            result = firstExisting(folder, stem);
        }
        if (result.empty()) {
            result = logoFile(folder, "default.gif");
            if (core::FileExists(result)) {
                core::WriteDebugLog("unable to find xm logo: \\COMMON\\XMPICS\\" + stem +
                                    ".jpg/.gif/.png/.bmp");
            }
        }
    }
    return core::FileExists(result) ? result : std::string();
}

}  // namespace

std::string XMLogoStem(const std::string& chanName) {
    return stripMarks(baseStem(chanName));
}

std::string GetXMLogo(int32_t iChan) {
    std::string out;
    if (auto error = core::attempt([&] { out = lookUp(iChan); })) {
        // Logged, not fatal: a bad channel number only means the default picture.
        core::LogError("Error occured in mdlXMShared.GetXMLogo() ", *error);
        out = logoFile(logoFolder(), "default.gif");
    }
    return out;
}

}  // namespace radio
