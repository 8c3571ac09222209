// Vorbis comments of an Ogg file, found by their marker in the raw bytes
// and taken up to the marker of the setup header that follows them. Their
// texts are UTF-8 by the format.
#include <optional>

#include "tagreader/AnsiText.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Genres.h"
#include "tagreader/ReaderSupport.h"
#include "tagreader/Readers.h"

namespace tagreader {

namespace {

constexpr std::string_view kCommentMarker("\x03vorbis", 7);
constexpr std::string_view kSetupMarker("\x05vorbis", 7);
constexpr size_t kFirstBlock = 256;
constexpr size_t kBlock = 4096;
// Comments beyond this (pictures embedded as comments) are not searched.
constexpr size_t kSearchLimit = 16u * 1024u * 1024u;

[[noreturn]] void invalidCall() {
    throw runtime::makeError(runtime::err::kInvalidProcedureCall, "tagreader");
}

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (key == n) {
            return true;
        }
    }
    return false;
}

void store(TagInfo& tag, std::string_view key, std::string_view value) {
    if (isOneOf(key, {"Title", "title", "TITLE"})) {
        tag.Title = utf8OrAnsi(trimSpaces(value));
    } else if (isOneOf(key, {"Artist", "artist", "ARTIST"})) {
        tag.Artist = utf8OrAnsi(trimSpaces(value));
    } else if (isOneOf(key, {"Album", "album", "ALBUM"})) {
        tag.Album = utf8OrAnsi(trimSpaces(value));
    } else if (isOneOf(key, {"Genre", "genre", "GENRE"})) {
        tag.Genre = utf8OrAnsi(trimSpaces(value));
    } else if (isOneOf(key, {"Track", "TRACK", "track", "trackno", "TRACKNO", "TrackNo", "tracknumber",
                             "TrackNumber", "TRACKNUMBER"})) {
        auto n = detail::numberOf(ansiToUtf8(value));
        tag.Track = n ? detail::asInteger(*n) : int16_t{0};
    } else if (isOneOf(key, {"GenreID", "genreid", "GENREID", "GenreNo", "genreno", "GENRENO", "GenreNum",
                             "genrenum", "GENRENUM"})) {
        if (auto n = detail::numberOf(ansiToUtf8(value))) {
            tag.GenreID = detail::asByte(*n);
        }
    }
}

// A length field at the start of `data`; errors when it is missing or negative.
int32_t lengthAt(std::string_view data) {
    if (data.size() < 4) {
        invalidCall();
    }
    int32_t v = detail::littleEndian32(data);
    if (v < 0) {
        throw runtime::makeError(runtime::err::kOverflow, "tagreader");
    }
    return v;
}

void parseComments(TagInfo& tag, std::string_view data) {
    const int32_t vendor = lengthAt(data);
    data.remove_prefix(std::min<size_t>(static_cast<size_t>(vendor) + 4, data.size()));
    const int32_t count = lengthAt(data);
    data.remove_prefix(4);
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t length = lengthAt(data);
        std::string_view comment = data.substr(4, static_cast<size_t>(length));
        if (i < count) {
            data.remove_prefix(std::min<size_t>(static_cast<size_t>(length) + 4, data.size()));
        }
        size_t eq = comment.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        try {
            store(tag, comment.substr(0, eq), comment.substr(eq + 1));
        } catch (const runtime::Error& e) {
            detail::noteError(tag, e);
        }
    }
}

}  // namespace

TagInfo ReadOGGTag(ByteSource& file) {
    TagInfo tag;
    try {
        std::string acc(file.at(0, kFirstBlock));
        const size_t p = acc.find(kCommentMarker);
        if (p != std::string::npos) {
            const size_t start = p + kCommentMarker.size();
            std::optional<size_t> q;
            if (acc.find(kSetupMarker) != std::string::npos) {
                // The first block holds a setup marker: no more is read.
                if (size_t s = acc.find(kSetupMarker, start); s != std::string::npos) {
                    q = s;
                }
            } else {
                // Only the new bytes are searched, with room for a marker
                // that starts in the bytes before them.
                uint64_t offset = acc.size();
                while (file.available(offset, 1) != 0 && acc.size() < kSearchLimit) {
                    std::string_view block;
                    try {
                        block = file.at(offset, kBlock);
                    } catch (const ReadError& e) {
                        detail::noteError(tag, e);  // a file that cannot be read ends the search
                        break;
                    }
                    if (block.empty()) {
                        break;
                    }
                    const size_t from = std::max(start, acc.size() >= 6 ? acc.size() - 6 : 0);
                    acc.append(block);
                    offset += block.size();
                    if (size_t s = acc.find(kSetupMarker, from); s != std::string::npos) {
                        q = s;
                        break;
                    }
                }
            }
            std::string_view data = std::string_view(acc).substr(start);
            if (q && *q > start) {
                // Without the framing byte just before the setup marker.
                data = data.substr(0, *q - start - 1);
            } else {
                detail::noteError(tag, runtime::makeError(runtime::err::kInvalidProcedureCall, "tagreader"));
            }
            try {
                parseComments(tag, data);
            } catch (const runtime::Error& e) {
                detail::noteError(tag, e);
            }
        }
    } catch (const ReadError& e) {
        detail::noteError(tag, e);
    }
    CompleteGenre(tag);
    return tag;
}

}  // namespace tagreader
