/*
 * Assembles a version resource as nested, length-prefixed nodes and can wrap it in a minimal PE
 * image that a reader can walk from the MZ header down to the block. versionBlock turns the chosen
 * fields into the node tree, and peWithVersionResource places that block behind a three-level
 * resource directory. Numbers are written byte by byte in little-endian order, so the result does
 * not depend on the host. Lengths and offsets are tied to the fixed layout, so moving one part
 * means adjusting those that point to it.
 */
#pragma once

// Builds small PE files with a version resource, byte by byte, for the
// version readers' tests and the fuzz corpus.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct VersionFields {
    std::vector<std::pair<std::string, std::string>> strings{
        {"CompanyName", "Drivolantix Test"}, {"FileDescription", "Navigation Module"},
        {"FileVersion", "1.0.0.1"},          {"InternalName", "STREETS"},
        {"LegalCopyright", "(c) 2005"},      {"OriginalFilename", "streets.exe"},
        {"ProductName", "Streets"},          {"ProductVersion", "1.0"},
    };
    // Language and code page in hex, matching the two numbers below by default; nothing ties them
    // together, so a test can make them disagree.
    std::string table = "040904E4";
    bool withTranslation = true;
    uint16_t language = 0x0409;
    uint16_t codePage = 0x04E4;
    uint32_t fileFlagsMask = 0x3F;
    uint32_t fileFlags = 0;
    uint32_t fileOS = 0x40004;  // Windows NT, Win32
    uint32_t fileType = 1;      // application
    uint32_t fileSubtype = 0;
};

namespace pe {

// Overwrites in place, so b must already reach at + 2; bits above the low 16 are dropped. 0x0409
// is stored as 09 04.
inline void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}
inline void append16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void append32(std::vector<uint8_t>& b, uint32_t v) {
    append16(b, v & 0xFFFF);
    append16(b, v >> 16);
}
inline void pad4(std::vector<uint8_t>& b) {
    // Alignment is counted from the start of the vector. It survives in the PE image because the
    // block is copied to file offset 0x258, a multiple of 4.
    while (b.size() % 4 != 0) {
        b.push_back(0);
    }
}
inline std::vector<uint8_t> wide(const std::string& s) {
    std::vector<uint8_t> out;
    // Each byte becomes one 16-bit unit of the same value, which suits ASCII but does not decode
    // UTF-8.
    for (unsigned char c : s) {
        out.push_back(c);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// One node: wLength, wValueLength, wType, key, padding, value, padding, children.
template <typename Children>
void node(std::vector<uint8_t>& b, const std::string& key, uint16_t type, const std::vector<uint8_t>& value,
          uint16_t valueLength, Children&& children) {
    // Padding comes before start is taken, so it counts towards the parent's length and not this
    // node's.
    pad4(b);
    const size_t start = b.size();
    // A placeholder, since the length is known only once the children are written. The Translation
    // node has 6 header bytes and 24 of key, padded to 32, plus 4 of value: 36.
    append16(b, 0);
    // The caller supplies this because its unit varies: bytes for binary values, characters for
    // text.
    append16(b, valueLength);
    append16(b, type);
    auto k = wide(key);
    b.insert(b.end(), k.begin(), k.end());
    pad4(b);
    b.insert(b.end(), value.begin(), value.end());
    children();
    // The field has 16 bits, so a node of 65536 bytes or more would have its length cut off.
    put16(b, start, static_cast<uint32_t>(b.size() - start));
}

}  // namespace pe

inline std::vector<uint8_t> versionBlock(const VersionFields& fields) {
    using namespace pe;
    std::vector<uint8_t> b;
    std::vector<uint8_t> fixed;
    for (uint32_t v : {0xFEEF04BDu, 0x10000u, 0x10000u, 0x1u, 0x10000u, 0x1u, fields.fileFlagsMask,
                       fields.fileFlags, fields.fileOS, fields.fileType, fields.fileSubtype, 0u, 0u}) {
        append32(fixed, v);
    }
    node(b, "VS_VERSION_INFO", 0, fixed, 52, [&] {
        node(b, "StringFileInfo", 1, {}, 0, [&] {
            node(b, fields.table, 1, {}, 0, [&] {
                for (const auto& [name, value] : fields.strings) {
                    // Text length counts characters with the terminator: "1.0" gives 4, although
                    // it fills 8 bytes.
                    node(b, name, 1, wide(value), static_cast<uint16_t>(value.size() + 1), [] {});
                }
            });
        });
        if (fields.withTranslation) {
            node(b, "VarFileInfo", 1, {}, 0, [&] {
                std::vector<uint8_t> t;
                append16(t, fields.language);
                append16(t, fields.codePage);
                node(b, "Translation", 0, t, 4, [] {});
            });
        }
    });
    return b;
}

// A PE image (32 or 64 bit) with one section holding the resource tree
// type 16 → name 1 → language 0x409 → the block.
inline std::vector<uint8_t> peWithVersionResource(const std::vector<uint8_t>& block, bool pe64 = false) {
    using namespace pe;
    const uint32_t optionalSize = pe64 ? 240 : 224;
    // 0x58 is the PE header offset 0x40 plus 4 signature bytes and the 20-byte file header.
    const uint32_t sectionTable = 0x58 + optionalSize;
    const uint32_t raw = 0x200, va = 0x1000;
    // Here 0x58 is three directories of 24 bytes and one data entry of 16, in front of the block.
    const uint32_t rsrcSize = 0x58 + static_cast<uint32_t>(block.size());
    // The section is rounded up to 0x200 bytes: a 0x300-byte block needs 0x358 and gets 0x400.
    // Header fields not set below stay zero.
    std::vector<uint8_t> b(raw + ((rsrcSize + 0x1FF) & ~0x1FFu), 0);
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, 0x40);
    b[0x40] = 'P';
    b[0x41] = 'E';
    put16(b, 0x44, pe64 ? 0x8664 : 0x14C);
    put16(b, 0x46, 1);  // one section
    put16(b, 0x54, optionalSize);
    const uint32_t opt = 0x58;
    put16(b, opt, pe64 ? 0x20B : 0x10B);
    const uint32_t dirs = opt + (pe64 ? 112 : 96);
    put32(b, dirs - 4, 16);
    // Data directory entries are 8 bytes, so offset 16 is the third, the resource directory.
    put32(b, dirs + 16, va);
    put32(b, dirs + 20, rsrcSize);
    std::copy_n(".rsrc", 5, b.begin() + sectionTable);
    put32(b, sectionTable + 8, rsrcSize);
    put32(b, sectionTable + 12, va);
    put32(b, sectionTable + 16, static_cast<uint32_t>(b.size()) - raw);
    put32(b, sectionTable + 20, raw);
    // Three directories of one entry each, then the data entry and the block.
    auto dir = [&](uint32_t at, uint32_t id, uint32_t target) {
        // Offset 14 is the count of entries with a numeric id; the single entry follows the
        // 16-byte directory header.
        put16(b, raw + at + 14, 1);
        put32(b, raw + at + 16, id);
        put32(b, raw + at + 20, target);
    };
    // The high bit marks a target that is another directory; the last level omits it and points to
    // the data entry. Targets count from the section start.
    dir(0x00, 16, 0x80000000u | 0x18);
    dir(0x18, 1, 0x80000000u | 0x30);
    dir(0x30, 0x409, 0x48);
    // Unlike those targets, this is an address in the loaded image: 0x1058 maps back to file
    // offset 0x258.
    put32(b, raw + 0x48, va + 0x58);
    put32(b, raw + 0x4C, static_cast<uint32_t>(block.size()));
    std::copy(block.begin(), block.end(), b.begin() + raw + 0x58);
    return b;
}

}  // namespace testsupport
