// deps: dx_tagreader
// The three ID3v2 readers over arbitrary file bytes, pictures kept; the
// first byte picks the version written into the header.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tagreader/ByteSource.h"
#include "tagreader/ID3.h"
#include "tagreader/Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    tagreader::MemorySource src(bytes);
    (void)tagreader::TagVersion(src);
    tagreader::TagInfo a = tagreader::ReadID3V2_2(src);
    tagreader::TagInfo b = tagreader::ReadID3V2_3(src, tagreader::Cover::Keep);
    tagreader::TagInfo c = tagreader::ReadID3V2_4(src, tagreader::Cover::Keep);
    // A picture is never larger than the file it came from.
    if (b.Picture.size() > size || c.Picture.size() > size || !a.Picture.empty()) {
        std::abort();
    }
    return 0;
}
