// The ID3v1 block: the last 128 bytes of the file, "TAG" and fixed fields.
#include "tagreader/AnsiText.h"
#include "tagreader/ByteSource.h"
#include "tagreader/Genres.h"
#include "tagreader/ReaderSupport.h"
#include "tagreader/Readers.h"

namespace tagreader {

namespace {

std::string field(std::string_view block, size_t offset, size_t length) {
    return ansiToUtf8(trimTrailingSpaces(beforeNul(block.substr(offset, length))));
}

}  // namespace

TagInfo ReadID3(ByteSource& file) {
    TagInfo tag;
    try {
        if (file.size() < 128) {
            return tag;
        }
        std::string_view block = file.at(file.size() - 128, 128);
        if (block.size() < 128 || block.substr(0, 3) != "TAG") {
            return tag;
        }
        tag.HasTag = -1;
        tag.Album = field(block, 63, 30);
        tag.Artist = field(block, 33, 30);
        tag.Comment = field(block, 97, 30);
        tag.Title = field(block, 3, 30);
        tag.Year = field(block, 93, 4);
        tag.GenreID = static_cast<uint8_t>(block[127]);
        CompleteGenre(tag);
        // ID3v1.1: a zero in the comment's 29th byte and the track in its 30th.
        const auto trackByte = static_cast<uint8_t>(block[126]);
        tag.Track = (block[125] == '\0' && trackByte != 0) ? static_cast<int16_t>(trackByte) : int16_t{-1};
    } catch (const std::exception& e) {
        detail::noteError(tag, e);
    }
    return tag;
}

}  // namespace tagreader
