// deps: dx_platform_registry
// registry.ini of any bytes: the first line names the key and the value to
// look up ("key|name"), the rest is the file. Reading never fails and a
// value found decodes to no more bytes than its text can name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry/Registry.h"
#include "support/ScratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = std::min(input.find('\n'), input.size());
    const std::string_view query = input.substr(0, lineEnd);
    const size_t bar = std::min(query.find('|'), query.size());
    const std::string_view subKey = query.substr(0, bar);
    const std::string_view name = query.substr(std::min(bar + 1, query.size()));
    const std::string_view file = input.substr(std::min(lineEnd + 1, input.size()));

    registry::Registry reg(
        fuzz::scratchFile("registry.ini", reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    for (const registry::Root root : {registry::Root::LocalMachine, registry::Root::ClassesRoot}) {
        (void)reg.keyExists(root, subKey);
        if (const auto value = reg.getValue(root, subKey, name)) {
            // Two hex digits a byte.
            if (value->data.size() * 2 > file.size()) {
                std::abort();
            }
            (void)value->asText();
            (void)value->asDword();
        }
    }
    return 0;
}
