#pragma once

// Hand-built tag bytes for the reader tests.
#include <cstdint>
#include <string>
#include <vector>

namespace tagbytes {

inline std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}
inline std::string le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)};
}
inline std::string syncsafe(uint32_t v) {
    return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
            static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}

// A text frame's data: encoding byte 0 and the text.
inline std::string text(const std::string& s) {
    return std::string(1, '\0') + s;
}

inline std::string frame22(const std::string& id, const std::string& data) {
    uint32_t n = static_cast<uint32_t>(data.size());
    return id + std::string{static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)} +
           data;
}
inline std::string frame23(const std::string& id, const std::string& data, uint8_t flags2 = 0) {
    return id + be32(static_cast<uint32_t>(data.size())) + std::string(1, '\0') +
           std::string(1, static_cast<char>(flags2)) + data;
}
inline std::string frame24(const std::string& id, const std::string& data, uint8_t flags2 = 0) {
    return id + syncsafe(static_cast<uint32_t>(data.size())) + std::string(1, '\0') +
           std::string(1, static_cast<char>(flags2)) + data;
}

// "ID3", version bytes, flags and the size of `body` plus `padding` zero bytes.
inline std::string tag(uint8_t major, const std::string& body, size_t padding = 0, uint8_t flags = 0,
                       int64_t sizeOverride = -1) {
    uint32_t size = sizeOverride >= 0 ? static_cast<uint32_t>(sizeOverride)
                                      : static_cast<uint32_t>(body.size() + padding);
    return std::string("ID3") + static_cast<char>(major) + '\0' + static_cast<char>(flags) + syncsafe(size) +
           body + std::string(padding, '\0');
}

inline std::string field(const std::string& s, size_t width, char pad = '\0') {
    std::string f = s.substr(0, width);
    f.resize(width, pad);
    return f;
}

// An ID3v1 block; `comment` is taken as its raw 30 bytes.
inline std::string v1(const std::string& title, const std::string& artist, const std::string& album,
                      const std::string& year, const std::string& comment, uint8_t genre, char pad = '\0') {
    return "TAG" + field(title, 30, pad) + field(artist, 30, pad) + field(album, 30, pad) +
           field(year, 4, pad) + field(comment, 30, '\0') + std::string(1, static_cast<char>(genre));
}

// A Vorbis comment header as the reader searches it: some bytes before, the
// comment marker, vendor, comments, a framing byte, then the setup marker.
inline std::string oggComments(const std::vector<std::string>& comments,
                               const std::string& before = "OggS....", int32_t countOverride = -1) {
    std::string out = before + std::string("\x03vorbis", 7);
    std::string vendor = "Xiph.Org libVorbis I 20050304";
    out += le32(static_cast<uint32_t>(vendor.size())) + vendor;
    out += le32(
        static_cast<uint32_t>(countOverride >= 0 ? countOverride : static_cast<int32_t>(comments.size())));
    for (const auto& c : comments) {
        out += le32(static_cast<uint32_t>(c.size())) + c;
    }
    out += '\x01';
    out += std::string("\x05vorbis", 7) + "setup...";
    return out;
}

}  // namespace tagbytes
