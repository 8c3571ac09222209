/*
 * Opens the disc through libdvdread, asks for its 16-byte digest and spells that out as text. An
 * empty root, a failed open and a failed digest all give nullopt.
 */
#include "platform/media/DiscId.h"

#include <dvdread/dvd_reader.h>

#include <cstdarg>
#include <memory>

namespace media {

namespace {

// Lets unique_ptr close the reader on each way out, a failed digest included.
struct ReaderCloser {
    void operator()(dvd_reader_t* r) const noexcept { DVDClose(r); }
};

// What libdvdread has to say about a drive without a disc is no news.
void quiet(void*, dvd_logger_level_t, const char*, va_list) {}

}  // namespace

std::optional<std::string> dvdDiscId(const std::string& root) {
    if (root.empty()) {
        return std::nullopt;
    }
    static const dvd_logger_cb logger = {quiet};
    std::unique_ptr<dvd_reader_t, ReaderCloser> reader(DVDOpen2(nullptr, &logger, root.c_str()));
    if (!reader) {
        return std::nullopt;
    }
    unsigned char digest[16];
    if (DVDDiscID(reader.get(), digest) != 0) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : digest) {
        // High half first: the byte 0x3F becomes "3F".
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 0xf]);
    }
    return text;
}

}  // namespace media
