// deps: dx_tagreader
// The ID3v1 reader and the tag-kind test over arbitrary file bytes.
#include <cstdint>
#include <string_view>

#include "tagreader/ByteSource.h"
#include "tagreader/ID3.h"
#include "tagreader/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tagreader::MemorySource src(bytes);
    (void)tagreader::TagVersion(src);
    (void)tagreader::ReadID3(src);
    return 0;
}
