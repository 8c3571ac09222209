// deps: dx_platform_nav
// A recorded drive's file: every fix is whole sentences, each beginning
// with "$" and ending in CR LF, only the first fix may lack an RMC at its
// head, and nothing of the file's sentences is lost or added.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/nav/FileNmeaSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t dollars = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        dollars += text[at] == '$' ? 1 : 0;
        if (text.find('\n', at) == std::string_view::npos) {
            break;
        }
    }
    size_t sentences = 0;
    const auto fixes = nav::nmeaFixes(text);
    for (size_t i = 0; i < fixes.size(); ++i) {
        const std::string& fix = fixes[i];
        if (fix.empty() || fix.front() != '$' || !fix.ends_with("\r\n") ||
            (i > 0 && fix.substr(3, 3) != "RMC")) {
            std::abort();
        }
        for (size_t at = 0; at < fix.size(); at = fix.find("\r\n", at) + 2) {
            if (fix[at] != '$') {
                std::abort();
            }
            ++sentences;
        }
    }
    if (sentences != dollars) {
        std::abort();
    }
    return 0;
}
