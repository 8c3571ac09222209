// deps: dx_tagreader
// The Vorbis comment reader over arbitrary file bytes.
#include <cstdint>
#include <string_view>

#include "tagreader/ByteSource.h"
#include "tagreader/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    tagreader::MemorySource src(bytes);
    (void)tagreader::ReadOGGTag(src);
    return 0;
}
