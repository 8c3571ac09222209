// ID3v2.2, 2.3 and 2.4: the frames of the tag at the start of the file.
// Every size from the file is bounded by the bytes that remain before use.
#include <optional>

#include "platform/runtime/Convert.h"
#include "tagreader/AnsiText.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Genres.h"
#include "tagreader/ReaderSupport.h"
#include "tagreader/Readers.h"

namespace tagreader {

namespace {

// Text frames never need more than this: longer texts are cut far shorter.
constexpr size_t kTextLimit = 64 * 1024;
// A picture larger than this is not kept.
constexpr uint64_t kPictureLimit = 16u * 1024u * 1024u;
constexpr size_t kScanChunk = 4096;

enum class Kind { Other, Title, Artist, Album, Genre, Track, Picture };

Kind kindOf(std::string_view id, int major) {
    if (major == 2) {
        return id == "TT2"   ? Kind::Title
               : id == "TP1" ? Kind::Artist
               : id == "TAL" ? Kind::Album
               : id == "TCO" ? Kind::Genre
               : id == "TRK" ? Kind::Track
                             : Kind::Other;
    }
    return id == "TIT2"   ? Kind::Title
           : id == "TPE1" ? Kind::Artist
           : id == "TALB" ? Kind::Album
           : id == "TCON" ? Kind::Genre
           : id == "TRCK" ? Kind::Track
           : id == "APIC" ? Kind::Picture
                          : Kind::Other;
}

// `n` bytes at `offset`, zero bytes standing in for those past the end.
std::string padded(ByteSource& file, uint64_t offset, size_t n) {
    std::string out(file.at(offset, n));
    out.resize(n, '\0');
    return out;
}

uint32_t sevenBitSize(std::string_view b) {
    auto at = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(b[i])); };
    // The bytes are taken whole, their top bits not masked.
    return (at(0) << 21) | (at(1) << 14) | (at(2) << 7) | at(3);
}

[[noreturn]] void invalidCall() {
    throw runtime::makeError(runtime::err::kInvalidProcedureCall, "tagreader");
}

bool isWide(char encoding) {
    return encoding == 1 || encoding == 2;
}

// A frame's text in the encoding its first byte declares, up to that
// encoding's terminator, as UTF-8. Encoding 1 without a byte-order mark is
// taken as little-endian. Bytes not valid in the declared encoding, and
// unknown encodings, are read as Windows-1252 up to the first zero byte.
std::string frameText(char encoding, std::string_view bytes) {
    if (isWide(encoding)) {
        std::string_view text = beforeWideNul(bytes);
        ByteOrder order = encoding == 2 ? ByteOrder::Big : ByteOrder::Little;
        if (encoding == 1 && text.size() >= 2) {
            if (text.substr(0, 2) == "\xFE\xFF") {
                order = ByteOrder::Big;
                text.remove_prefix(2);
            } else if (text.substr(0, 2) == "\xFF\xFE") {
                text.remove_prefix(2);
            }
        }
        if (auto decoded = utf16ToUtf8(text, order)) {
            return std::move(*decoded);
        }
    } else if (encoding == 3) {
        const std::string_view text = beforeNul(bytes);
        if (isValidUtf8(text)) {
            return std::string(text);
        }
    }
    return ansiToUtf8(beforeNul(bytes));
}

// The first zero byte (a 00 00 pair on a 2-byte boundary from `from` when
// `wide`) in [from, to), read in chunks. The MIME type and the description
// are short and mostly in the read window already, so the first look is a
// small one.
std::optional<uint64_t> findTerminator(ByteSource& file, uint64_t from, uint64_t to, bool wide) {
    const size_t width = wide ? 2 : 1;
    size_t step = 256;
    while (to > from && to - from >= width) {
        std::string_view chunk = file.at(from, static_cast<size_t>(std::min<uint64_t>(step, to - from)));
        step = kScanChunk;
        if (chunk.size() < width) {
            return std::nullopt;
        }
        if (!wide) {
            size_t z = chunk.find('\0');
            if (z != std::string_view::npos) {
                return from + z;
            }
        } else {
            for (size_t i = 0; i + 1 < chunk.size(); i += 2) {
                if (chunk[i] == '\0' && chunk[i + 1] == '\0') {
                    return from + i;
                }
            }
        }
        from += chunk.size() - chunk.size() % width;
    }
    return std::nullopt;
}

class FrameWalk {
public:
    FrameWalk(ByteSource& file, int major, Cover cover) : file_(file), major_(major), cover_(cover) {}

    TagInfo run() {
        try {
            walk();
        } catch (const ReadError& e) {
            detail::noteError(tag_, e);
        }
        CompleteGenre(tag_);
        return std::move(tag_);
    }

private:
    void walk() {
        const std::string head = padded(file_, 5, 5);
        const uint64_t end = uint64_t{sevenBitSize(std::string_view(head).substr(1))} + 10;
        const size_t headerLength = major_ == 2 ? 6 : 10;
        const size_t idLength = major_ == 2 ? 3 : 4;
        uint64_t pos = 10;
        do {
            const std::string header = padded(file_, pos, headerLength);
            const std::string_view id = std::string_view(header).substr(0, idLength);
            int64_t size;
            if (major_ == 2) {
                size = (int64_t{static_cast<uint8_t>(header[3])} << 16) |
                       (int64_t{static_cast<uint8_t>(header[4])} << 8) | static_cast<uint8_t>(header[5]);
            } else if (major_ == 3) {
                size = static_cast<int32_t>((uint32_t{static_cast<uint8_t>(header[4])} << 24) |
                                            (uint32_t{static_cast<uint8_t>(header[5])} << 16) |
                                            (uint32_t{static_cast<uint8_t>(header[6])} << 8) |
                                            uint32_t{static_cast<uint8_t>(header[7])});
            } else {
                size = sevenBitSize(std::string_view(header).substr(4));
            }
            if (major_ != 2 && (static_cast<uint8_t>(header[9]) & 0x80) != 0) {
                break;
            }
            if (id.find_first_not_of('\0') == std::string_view::npos) {
                break;  // padding
            }
            pos += headerLength;
            if (size == 0) {
                continue;
            }
            if (size < 0) {
                // A 2.3 size of 2^31 or more: nothing after it can be found.
                detail::noteError(tag_, runtime::makeError(runtime::err::kOverflow, "tagreader"));
                break;
            }
            // Reads stop at the end of the file by themselves, so the frame
            // is read first and the file's length asked for after it.
            try {
                frame(kindOf(id, major_), pos, static_cast<uint64_t>(size));
            } catch (const ReadError&) {
                throw;
            } catch (const std::exception& e) {
                detail::noteError(tag_, e);
            }
            if (file_.available(pos, static_cast<uint64_t>(size)) < static_cast<uint64_t>(size)) {
                break;  // the frame runs past the end: nothing follows it
            }
            pos += static_cast<uint64_t>(size);
        } while (pos < end);
    }

    std::string textValue(uint64_t pos, uint64_t length) {
        const std::string_view d = file_.at(pos, static_cast<size_t>(std::min<uint64_t>(length, kTextLimit)));
        if (d.empty()) {
            invalidCall();  // no encoding byte
        }
        return frameText(d[0], d.substr(1));
    }

    void frame(Kind kind, uint64_t pos, uint64_t length) {
        switch (kind) {
            case Kind::Other:
                return;
            case Kind::Title:
                tag_.Title = textValue(pos, length);
                return;
            case Kind::Artist:
                tag_.Artist = textValue(pos, length);
                return;
            case Kind::Album:
                tag_.Album = textValue(pos, length);
                return;
            case Kind::Genre:
                genre(textValue(pos, length));
                return;
            case Kind::Track:
                track(textValue(pos, length));
                return;
            case Kind::Picture:
                picture(pos, length);
                return;
        }
    }

    void genre(const std::string& value) {
        tag_.Genre = std::string(trimSpaces(value));
        if (tag_.Genre.find('(') == std::string::npos) {
            return;
        }
        size_t close = tag_.Genre.find(')');
        std::string ref = close == std::string::npos ? std::string() : tag_.Genre.substr(0, close + 1);
        std::string num = runtime::replaceAll(runtime::replaceAll(ref, "(", ""), ")", "");
        if (auto n = detail::numberOf(num)) {
            tag_.Genre = runtime::replaceAll(tag_.Genre, ref, "");
            tag_.GenreID = detail::asByte(*n);
        }
    }

    void track(std::string value) {
        size_t slash = value.find('/');
        if (slash != std::string::npos) {
            value.resize(slash);
        }
        auto n = detail::numberOf(value);
        tag_.Track = n ? detail::asInteger(*n) : int16_t{0};
    }

    void picture(uint64_t pos, uint64_t length) {
        if (major_ == 2) {
            return;
        }
        const uint64_t frameEnd = pos + length;
        const std::string_view first = file_.at(pos, 1);
        const bool wide = !first.empty() && isWide(first[0]);
        // The MIME type is always single-byte text; the description ends at
        // the terminator of the frame's encoding.
        auto mimeEnd = findTerminator(file_, pos + 1, frameEnd, false);
        if (!mimeEnd) {
            invalidCall();
        }
        // Then the picture type byte, and the description up to its terminator.
        auto descriptionEnd = findTerminator(file_, *mimeEnd + 2, frameEnd, wide);
        if (*mimeEnd + 2 > frameEnd || !descriptionEnd) {
            invalidCall();
        }
        const uint64_t start = *descriptionEnd + (wide ? 2 : 1);
        if (cover_ == Cover::Keep) {
            const uint64_t end = pos + file_.available(pos, length);  // a frame cut short ends with the file
            if (end >= start && end - start <= kPictureLimit) {
                tag_.Picture = std::string(file_.at(start, static_cast<size_t>(end - start)));
            }
        }
    }

    ByteSource& file_;
    const int major_;
    const Cover cover_;
    TagInfo tag_;
};

}  // namespace

TagInfo ReadID3V2_2(ByteSource& file) {
    return FrameWalk(file, 2, Cover::Skip).run();
}

TagInfo ReadID3V2_3(ByteSource& file, Cover cover) {
    return FrameWalk(file, 3, cover).run();
}

TagInfo ReadID3V2_4(ByteSource& file, Cover cover) {
    return FrameWalk(file, 4, cover).run();
}

}  // namespace tagreader
