/*
 * Finds the version resource inside the bytes of a PE image and decodes its tree of nodes into
 * plain data. findVersionResource walks the headers, the section table and three resource
 * directory levels to cut out one block, which parseVersionBlock then reads. The image functions
 * go through rvaToOffset, because the image holds load-time addresses while the span is indexed by
 * file offset. The block functions rest on readNode, which clamps each node to its parent's end,
 * so later reads inside a node need no checks of their own. Failures come back as nullopt.
 */
#include "platform/version/PeVersion.h"

#include "platform/runtime/Convert.h"
#include "platform/runtime/Utf8.h"

namespace version {

namespace {

// Bounds-checked little-endian reads over one span.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : b_(bytes) {}
    size_t size() const noexcept { return b_.size(); }
    bool has(size_t offset, size_t length) const noexcept {
        // Comparing with the space left, not with offset + length, keeps a huge offset or length
        // from wrapping round and passing.
        return offset <= b_.size() && length <= b_.size() - offset;
    }
    std::optional<uint16_t> u16(size_t o) const {
        if (!has(o, 2)) {
            return std::nullopt;
        }
        return static_cast<uint16_t>(b_[o] | (b_[o + 1] << 8));
    }
    std::optional<uint32_t> u32(size_t o) const {
        if (!has(o, 4)) {
            return std::nullopt;
        }
        // Each byte is widened before its shift: a byte promoted to int and shifted by 24 could
        // run into the sign bit.
        return static_cast<uint32_t>(b_[o]) | (static_cast<uint32_t>(b_[o + 1]) << 8) |
               (static_cast<uint32_t>(b_[o + 2]) << 16) | (static_cast<uint32_t>(b_[o + 3]) << 24);
    }
    std::span<const uint8_t> bytes() const noexcept { return b_; }

private:
    std::span<const uint8_t> b_;
};

struct Section {
    uint32_t va, virtualSize, rawSize, rawOffset;
};

// Maps a load-time address to a file offset if all `length` bytes are stored in the file. With va
// 0x3000 and rawOffset 0x1200, rva 0x3010 gives 0x1210. The first section that covers the address
// decides; later ones are not tried.
std::optional<size_t> rvaToOffset(const Reader& r, const std::vector<Section>& sections, uint32_t rva,
                                  uint32_t length) {
    for (const auto& s : sections) {
        const uint64_t span = std::max(s.virtualSize, s.rawSize);
        if (rva >= s.va && rva - s.va < span) {
            const uint64_t within = rva - s.va;
            // A section can be larger in memory than on disk, and the part past rawSize has no
            // bytes in the file. The sum is 64-bit, so a large length cannot wrap.
            if (within + length > s.rawSize) {
                return std::nullopt;
            }
            const uint64_t offset = static_cast<uint64_t>(s.rawOffset) + within;
            if (!r.has(static_cast<size_t>(offset), length)) {
                return std::nullopt;
            }
            return static_cast<size_t>(offset);
        }
    }
    return std::nullopt;
}

// The OffsetToData of the wanted entry of a resource directory at `dir`
// (relative to the resource section): the entry with id `id`, or the first
// entry when id < 0.
std::optional<uint32_t> directoryEntry(const Reader& r, size_t base, uint32_t dir, int id) {
    const size_t at = base + dir;
    auto named = r.u16(at + 12);
    auto ids = r.u16(at + 14);
    if (!named || !ids) {
        return std::nullopt;
    }
    // Entries of 8 bytes follow the 16-byte header, the named ones first and then those with ids,
    // so one index runs over both groups.
    const size_t count = static_cast<size_t>(*named) + *ids;
    for (size_t i = 0; i < count; ++i) {
        auto name = r.u32(at + 16 + i * 8);
        auto data = r.u32(at + 16 + i * 8 + 4);
        if (!name || !data) {
            return std::nullopt;
        }
        // A set high bit marks a named entry, whose low bits are a string offset and must not be
        // compared with an id.
        if (id < 0 || (!(*name & 0x80000000u) && *name == static_cast<uint32_t>(id))) {
            return *data;
        }
    }
    return std::nullopt;
}

// Converts UTF-16 to UTF-8, joining surrogate pairs: D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD.
std::string utf8(std::u16string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        runtime::appendUtf8(out, c);
    }
    return out;
}

// One node of a version block: its key, where its value lies and where
// its children begin and end.
struct Node {
    std::u16string key;
    uint16_t type = 0;
    size_t valueAt = 0, valueBytes = 0;
    size_t childrenAt = 0, end = 0;
};

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
size_t align4(size_t o) {
    return (o + 3) & ~size_t{3};
}

// Reads a node's three 16-bit header fields, its null-terminated key and the places of its value
// and children. For a root at 0 with the key VS_VERSION_INFO, the key ends at 6 + 32 = 38, a
// 52-byte value starts at 40 and the children start at 92.
std::optional<Node> readNode(const Reader& r, size_t at, size_t limit) {
    auto length = r.u16(at);
    auto valueLength = r.u16(at + 2);
    auto type = r.u16(at + 4);
    // The minimum of 6 covers the header and also makes forChildren advance with each node, so its
    // loop ends.
    if (!length || !valueLength || !type || *length < 6 || at + *length > limit) {
        return std::nullopt;
    }
    Node n;
    n.type = *type;
    n.end = at + *length;
    size_t o = at + 6;
    while (true) {
        if (o + 2 > n.end) {
            return std::nullopt;
        }
        const uint16_t c = *r.u16(o);
        o += 2;
        if (c == 0) {
            break;
        }
        n.key.push_back(static_cast<char16_t>(c));
    }
    // Padding may reach past the end of a node without value or children. Clamping keeps valueAt,
    // valueBytes and childrenAt within the node, and the subtraction below from going negative.
    n.valueAt = std::min(align4(o), n.end);
    // Text values count characters, binary ones bytes.
    const size_t wanted = n.type == 1 ? size_t{*valueLength} * 2 : *valueLength;
    n.valueBytes = std::min(wanted, n.end - n.valueAt);
    n.childrenAt = std::min(align4(n.valueAt + n.valueBytes), n.end);
    return n;
}

std::u16string textValue(const Reader& r, const Node& n) {
    std::u16string s;
    for (size_t o = n.valueAt; o + 2 <= n.valueAt + n.valueBytes; o += 2) {
        const uint16_t c = *r.u16(o);
        if (c == 0) {
            break;
        }
        s.push_back(static_cast<char16_t>(c));
    }
    return s;
}

template <typename Visit>
void forChildren(const Reader& r, const Node& parent, Visit&& visit) {
    size_t at = parent.childrenAt;
    while (at + 6 <= parent.end) {
        auto child = readNode(r, at, parent.end);
        if (!child) {
            return;
        }
        visit(*child);
        // Siblings start on 4-byte boundaries, but a node's length leaves out the padding after
        // it.
        at = align4(child->end);
    }
}

}  // namespace

// The result is a view into `image`, so the caller must keep those bytes alive while using it.
std::optional<std::span<const uint8_t>> findVersionResource(std::span<const uint8_t> image) {
    Reader r(image);
    // 0x40 bytes cover the DOS header, including the PE header's offset at 0x3C, so the read below
    // cannot fail.
    if (!r.has(0, 0x40) || image[0] != 'M' || image[1] != 'Z') {
        return std::nullopt;
    }
    const size_t pe = *r.u32(0x3C);
    // The 24 bytes are the signature and the COFF header, which hold both fields read next.
    if (!r.has(pe, 24) || image[pe] != 'P' || image[pe + 1] != 'E' || image[pe + 2] != 0 ||
        image[pe + 3] != 0) {
        return std::nullopt;
    }
    const uint16_t sectionCount = *r.u16(pe + 6);
    const uint16_t optionalSize = *r.u16(pe + 20);
    const size_t opt = pe + 24;
    auto magic = r.u16(opt);
    if (!magic || !r.has(opt, optionalSize)) {
        return std::nullopt;
    }
    size_t countAt = 0;
    if (*magic == 0x10B) {
        countAt = 92;
    } else if (*magic == 0x20B) {
        countAt = 108;
    } else {
        return std::nullopt;
    }
    auto dirCount = r.u32(opt + countAt);
    // The resource table is the third data directory.
    if (!dirCount || *dirCount < 3 || countAt + 4 + 3 * 8 > optionalSize) {
        return std::nullopt;
    }
    // Skips the 4-byte count and two directories of 8 bytes each. The size check above makes this
    // read valid.
    const uint32_t resourceRva = *r.u32(opt + countAt + 4 + 16);
    std::vector<Section> sections;
    const size_t table = opt + optionalSize;
    for (size_t i = 0; i < sectionCount; ++i) {
        const size_t s = table + i * 40;
        if (!r.has(s, 40)) {
            return std::nullopt;
        }
        sections.push_back({*r.u32(s + 12), *r.u32(s + 8), *r.u32(s + 16), *r.u32(s + 20)});
    }
    auto base = rvaToOffset(r, sections, resourceRva, 16);
    if (!base) {
        return std::nullopt;
    }
    // Type 16 (version) → first name → first language → data entry.
    uint32_t entry = 0;
    int want = 16;
    for (int level = 0; level < 3; ++level) {
        auto next = directoryEntry(r, *base, entry, want);
        // The high bit marks a subdirectory: the first two levels must have it, and the third must
        // lead to data instead.
        if (!next || !(*next & 0x80000000u) != (level == 2)) {
            return std::nullopt;
        }
        entry = *next & 0x7FFFFFFFu;
        // Only the type is matched by id; the name and language levels take their first entry.
        want = -1;
    }
    // Directory offsets count from the resource base, but the data entry holds an image address,
    // so it needs rvaToOffset again.
    auto dataRva = r.u32(*base + entry);
    auto dataSize = r.u32(*base + entry + 4);
    if (!dataRva || !dataSize) {
        return std::nullopt;
    }
    auto at = rvaToOffset(r, sections, *dataRva, *dataSize);
    if (!at) {
        return std::nullopt;
    }
    return image.subspan(*at, *dataSize);
}

std::optional<VersionData> parseVersionBlock(std::span<const uint8_t> block) {
    Reader r(block);
    auto root = readNode(r, 0, block.size());
    if (!root || root->key != u"VS_VERSION_INFO") {
        return std::nullopt;
    }
    VersionData data;
    // The value counts as fixed info only with its full 52 bytes and its signature. The nine
    // fields kept start at byte 8, after the signature and the structure version.
    if (root->valueBytes >= 52 && *r.u32(root->valueAt) == 0xFEEF04BDu) {
        auto u = [&](size_t i) { return *r.u32(root->valueAt + 8 + i * 4); };
        data.fixed = FixedFileInfo{u(0), u(1), u(2), u(3), u(4), u(5), u(6), u(7), u(8)};
    }
    forChildren(r, *root, [&](const Node& section) {
        if (section.key == u"StringFileInfo") {
            forChildren(r, section, [&](const Node& table) {
                StringTable t{utf8(table.key), {}};
                forChildren(r, table, [&](const Node& s) {
                    t.values.emplace_back(utf8(s.key), utf8(textValue(r, s)));
                });
                data.stringTables.push_back(std::move(t));
            });
        } else if (section.key == u"VarFileInfo") {
            forChildren(r, section, [&](const Node& var) {
                if (var.key == u"Translation") {
                    // Set before the loop, so a value too short for one 4-byte pair still counts
                    // as present.
                    data.hasTranslation = true;
                    for (size_t o = var.valueAt; o + 4 <= var.valueAt + var.valueBytes; o += 4) {
                        data.translations.push_back(*r.u32(o));
                    }
                }
            });
        }
    });
    return data;
}

// When several tables match the key, a name missing from one is looked up in the next; the first
// hit wins.
std::optional<std::string> findString(const VersionData& data, std::string_view table,
                                      std::string_view name) {
    for (const auto& t : data.stringTables) {
        if (!runtime::equalsIgnoreCase(t.key, table)) {
            continue;
        }
        for (const auto& [n, v] : t.values) {
            if (runtime::equalsIgnoreCase(n, name)) {
                return v;
            }
        }
    }
    return std::nullopt;
}

}  // namespace version
