// deps: dx_platform_profile
// The INI text rules over arbitrary bytes: a read of any section and key, and
// a write whose result must read back the value written.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    // The first bytes name a section and a key; the rest is the file.
    size_t split = all.find('\x01');
    std::string_view names =
        split == std::string_view::npos ? std::string_view("main\x02key") : all.substr(0, split);
    std::string_view text = split == std::string_view::npos ? all : all.substr(split + 1);
    size_t mid = names.find('\x02');
    std::string section(names.substr(0, mid));
    std::string key(mid == std::string_view::npos ? std::string_view("key") : names.substr(mid + 1));

    (void)profile::findValue(text, section, key);

    // Names that can be written as lines (what the program writes) must read back.
    auto clean = [](const std::string& s) {
        if (s.empty() || s.find_first_of("[]=\r\n\"' \t\v\f") != std::string::npos) {
            return false;
        }
        return true;
    };
    if (clean(section) && clean(key)) {
        std::string updated = profile::setValue(text, section, key, "value");
        auto back = profile::findValue(updated, section, key);
        if (!back || *back != "value") {
            std::abort();
        }
    }
    return 0;
}
