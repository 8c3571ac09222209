#pragma once

#include <cstdint>
#include <string>

// What a row of the Media table holds, by its MediaType column: vaskorune's
// scan writes these numbers and the front end's queries select by them. Not
// the audio player's MediaType (files, FM, XM), which is another set.
namespace mediadb {

enum class DbMediaType : int16_t {
    None = 0,  // no media file; never stored
    Audio = 1,
    Video = 2,
    PlayList = 3,  // an .m3u list
    Presets = 4,   // a radio preset list (.lst): the front end's own, never stored
};

inline constexpr int16_t code(DbMediaType type) noexcept {
    return static_cast<int16_t>(type);
}

// The condition "MediaType=<code>" of a query on Media.
inline std::string mediaTypeIs(DbMediaType type) {
    return "MediaType=" + std::to_string(code(type));
}

// Any stored media file: audio, a play list or video.
inline std::string anyStoredMediaType() {
    return "(" + mediaTypeIs(DbMediaType::Audio) + " OR " + mediaTypeIs(DbMediaType::PlayList) + " OR " +
           mediaTypeIs(DbMediaType::Video) + ")";
}

}  // namespace mediadb
