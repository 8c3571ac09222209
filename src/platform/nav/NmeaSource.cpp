/*
 * Turns a source text into a choice of GPS source and builds the matching source object. Parsing
 * starts from the gpsd defaults and overwrites what the text names; a text that fits no form
 * reaches the throw at the end.
 */
#include "platform/nav/NmeaSource.h"

#include "platform/nav/FileNmeaSource.h"
#include "platform/nav/GpsdNmeaSource.h"
#include "platform/nav/SerialNmeaSource.h"
#include "platform/runtime/Error.h"

namespace nav {

NmeaSourceChoice parseNmeaSource(std::string_view text) {
    NmeaSourceChoice choice;
    if (text.empty() || text == "gpsd") {
        return choice;
    }
    constexpr std::string_view kGpsd = "gpsd://";
    constexpr std::string_view kFile = "file:";
    if (text.starts_with(kGpsd)) {
        std::string_view where = text.substr(kGpsd.size());
        if (const auto colon = where.rfind(':'); colon != std::string_view::npos) {
            choice.port = std::string(where.substr(colon + 1));
            where = where.substr(0, colon);
        }
        if (!where.empty()) {
            choice.host = std::string(where);
        }
        if (!choice.port.empty()) {
            return choice;
        }
    } else if (text.starts_with(kFile)) {
        if (text.size() > kFile.size()) {
            choice.kind = NmeaSourceChoice::Kind::File;
            choice.device = std::string(text.substr(kFile.size()));
            return choice;
        }
    } else if (text.starts_with('/')) {
        choice.kind = NmeaSourceChoice::Kind::Serial;
        // Without an '@', substr(0, npos) takes the whole text and the default line settings stay.
        // They are not checked here but when the serial source opens.
        const auto at = text.find('@');
        choice.device = std::string(text.substr(0, at));
        if (at != std::string_view::npos) {
            choice.lineSettings = std::string(text.substr(at + 1));
        }
        return choice;
    }
    throw runtime::Error(runtime::err::kInvalidProcedureCall, "No GPS source: " + std::string(text), "nav");
}

std::unique_ptr<NmeaSource> makeNmeaSource(const NmeaSourceChoice& choice) {
    if (choice.kind == NmeaSourceChoice::Kind::File) {
        return std::make_unique<FileNmeaSource>(choice.device);
    }
    if (choice.kind == NmeaSourceChoice::Kind::Serial) {
        return std::make_unique<SerialNmeaSource>(choice.device, choice.lineSettings);
    }
    return std::make_unique<GpsdNmeaSource>(choice.host, choice.port);
}

}  // namespace nav
