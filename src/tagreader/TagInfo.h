#pragma once

#include <cstdint>
#include <string>

namespace tagreader {

// An error a reader met: its description and number.
struct TagError {
    std::string Description;
    int32_t Number = 0;
};

// The tag of one media file as the readers return it. Texts are UTF-8: the
// tag's bytes taken one character per byte in the Windows-1252 code page.
struct TagInfo {
    int16_t HasTag = 0;  // -1 only when an ID3v1 block was found
    std::string Title;
    std::string Artist;
    std::string Album;
    std::string Year;
    std::string Comment;
    uint8_t GenreID = 0;  // ID3v1 genre number; 255 none
    std::string Genre;
    int16_t Track = 0;
    std::string Picture;  // the bytes of an attached picture, when asked for
    TagError LastError;   // the last error a reader met
};

}  // namespace tagreader
