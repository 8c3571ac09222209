// deps: dx_platform_version dx_core
// The version readers over arbitrary bytes: a PE image's version resource
// and its VS_VERSIONINFO block, and the raw key readers of any file.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "core/fileinfo.h"
#include "platform/version/PeVersion.h"

namespace {

void readBlock(std::span<const uint8_t> block) {
    auto data = version::parseVersionBlock(block);
    if (!data) {
        return;
    }
    for (const auto& table : data->stringTables) {
        (void)version::findString(*data, table.key, "FileVersion");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    if (auto block = version::findVersionResource(bytes)) {
        // What is found lies within the image.
        if (block->data() < data || block->data() + block->size() > data + size) {
            std::abort();
        }
        readBlock(*block);
    }
    readBlock(bytes);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)core::ReadVersionText(text, "FileDescription", "FileVersion", 34, 16);
    (void)core::ReadVersionText(text, "FileVersion", "InternalName", 26, 12);
    (void)core::ReadVersionText(text, "InternalName", "LegalCopyright", 26, 13);
    return 0;
}
