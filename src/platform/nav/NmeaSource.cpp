#include "platform/nav/NmeaSource.h"

#include "platform/nav/GpsdNmeaSource.h"
#include "platform/nav/SerialNmeaSource.h"
#include "platform/runtime/Error.h"

namespace nav {

NmeaSourceSpec parseNmeaSource(std::string_view text) {
    NmeaSourceSpec spec;
    if (text.empty() || text == "gpsd") {
        return spec;
    }
    constexpr std::string_view kGpsd = "gpsd://";
    if (text.starts_with(kGpsd)) {
        std::string_view where = text.substr(kGpsd.size());
        if (const auto colon = where.rfind(':'); colon != std::string_view::npos) {
            spec.port = std::string(where.substr(colon + 1));
            where = where.substr(0, colon);
        }
        if (!where.empty()) {
            spec.host = std::string(where);
        }
        if (!spec.port.empty()) {
            return spec;
        }
    } else if (text.starts_with('/')) {
        spec.kind = NmeaSourceSpec::Kind::Serial;
        const auto at = text.find('@');
        spec.device = std::string(text.substr(0, at));
        if (at != std::string_view::npos) {
            spec.lineSettings = std::string(text.substr(at + 1));
        }
        return spec;
    }
    throw runtime::Error(runtime::err::kInvalidProcedureCall, "No GPS source: " + std::string(text), "nav");
}

std::unique_ptr<NmeaSource> makeNmeaSource(const NmeaSourceSpec& spec) {
    if (spec.kind == NmeaSourceSpec::Kind::Serial) {
        return std::make_unique<SerialNmeaSource>(spec.device, spec.lineSettings);
    }
    return std::make_unique<GpsdNmeaSource>(spec.host, spec.port);
}

}  // namespace nav
