// deps: dx_core
// The typed reads of the settings and skin files (skins come from other
// people): the first byte picks the decimal separator, the next line names a
// key ("section|key"), the rest is the file. Every read gives a value its
// caller's conversion takes without an error, for the key named and for
// keys a skin holds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/ini.h"
#include "core/settings.h"
#include "support/ScratchFile.h"

namespace {

// The conversion each caller applies to a value type's result.
void convert(const runtime::Variant& v, int32_t type) {
    switch (type) {
        case core::iniBoolean:
            (void)v.toBoolean();
            break;
        case core::iniLong:
            (void)v.toLong();
            break;
        case core::iniInteger:
            (void)v.toInteger();
            break;
        case core::iniSingle:
            (void)v.toSingle();
            break;
        case core::iniDecimal:
        case core::iniDouble:
            (void)v.toDouble();
            break;
        default:
            if (v.toString().size() > 254) {
                std::abort();
            }
    }
}

struct SkinKey {
    const char* section;
    const char* key;
    int32_t type;
};

constexpr SkinKey kSkinKeys[] = {
    {"NativeRes", "Y", core::iniLong},
    {"Colors", "ClockForegroundClr", core::iniLong},
    {"FONTS", "clockfontsize", core::iniInteger},
    {"FONTS", "clockfontbold", core::iniBoolean},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    core::settings().DecimalSeparator = data[0] % 2 == 0 ? "." : ",";
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string_view query = input.substr(0, lineEnd);
    const size_t bar = std::min(query.find('|'), query.size());
    const std::string section(query.substr(0, bar));
    const std::string key(query.substr(std::min(bar + 1, query.size())));
    const std::string_view text = input.substr(std::min(lineEnd + 1, input.size()));
    const std::string file =
        fuzz::scratchFile("values.ini", reinterpret_cast<const uint8_t*>(text.data()), text.size()).string();

    for (int32_t type = core::iniText; type <= core::iniDouble + 1; ++type) {
        convert(core::ReadINI(file, section, key, type), type);
    }
    for (const SkinKey& k : kSkinKeys) {
        convert(core::ReadINI(file, k.section, k.key, k.type), k.type);
    }
    return 0;
}
