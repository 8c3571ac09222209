/*
 * Converts the channel table to and from its file, whose texts are Windows-1252 while the table
 * holds UTF-8. Loading reads the whole file, parses every line and only then fills a table that
 * was emptied first, so a failure leaves no partial data. Saving builds all the bytes in memory
 * before it replaces the file. The text conversion keeps the delimiters CR, LF and zero out of
 * names and categories, which the parser relies on.
 */
#include "radio/xm/channelfile.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Error.h"

namespace radio::xm {

namespace {

std::string ansi(std::span<const uint8_t> bytes) {
    return runtime::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 runtime::Cp1252Unassigned::C1Control);
}

// Code points of 0x80-0x9F, read back from the decoder so both directions agree.
const std::array<char32_t, 32>& highCodes() {
    // Built on the first call and kept, so the 32 decodes happen once.
    static const std::array<char32_t, 32> codes = [] {
        std::array<char32_t, 32> out{};
        for (size_t i = 0; i < out.size(); ++i) {
            const char byte = static_cast<char>(0x80 + i);
            const std::string utf8 =
                runtime::cp1252ToUtf8(std::string_view(&byte, 1), runtime::Cp1252Unassigned::C1Control);
            char32_t c = 0;
            if (utf8.size() == 2) {
                // Rebuilds the code point from its UTF-8 bytes: E2 82 AC gives 0x2000 + 0x80 +
                // 0x2C = 0x20AC.
                c = ((utf8[0] & 0x1F) << 6) | (utf8[1] & 0x3F);
            } else if (utf8.size() == 3) {
                c = ((utf8[0] & 0x0F) << 12) | ((utf8[1] & 0x3F) << 6) | (utf8[2] & 0x3F);
            }
            out[i] = c;
        }
        return out;
    }();
    return codes;
}

// CR, LF and zero delimit the file's fields, so inside a text each becomes a blank. Codes below
// 0x80 and from 0xA0 to 0xFF have the same value in Windows-1252; the others are looked up among
// the 32 codes of 0x80-0x9F.
uint8_t byteOf(char32_t c) {
    if (c == '\r' || c == '\n' || c == 0) {
        return ' ';
    }
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<uint8_t>(c);
    }
    const auto& high = highCodes();
    for (size_t i = 0; i < high.size(); ++i) {
        if (high[i] == c) {
            return static_cast<uint8_t>(0x80 + i);
        }
    }
    return '?';
}

// UTF-8 text as one Windows-1252 byte a character; what the code page
// cannot hold becomes '?'.
void appendAnsi(Bytes& out, std::string_view utf8) {
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        // The lead byte's top bits give the sequence length. A stray continuation byte matches
        // none of them and is taken alone, ending up as '?'.
        size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 1;
        // A sequence cut off by the end of the text is consumed one byte at a time, so nothing is
        // read past the end.
        if (i + n > utf8.size()) {
            n = 1;
        }
        // The mask keeps the lead's payload bits: for C3 A9, n is 2, C3 & 1F is 3, and 3 * 64 +
        // 0x29 gives 0xE9.
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            c = (c << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
        }
        out.push_back(n == 1 && lead >= 0x80 ? '?' : byteOf(c));
        i += n;
    }
}

}  // namespace

ChannelTable EmptyChannelTable() {
    return ChannelTable(kChannelCount);
}

Bytes ChannelFileBytes(const ChannelTable& table) {
    Bytes out;
    // The upper bound keeps the number within the one byte that stores it, even if the table is
    // longer.
    for (size_t ch = 1; ch < table.size() && ch < kChannelCount; ++ch) {
        const core::XMChannel& entry = table[ch];
        if (entry.ChanName.empty() || !entry.ChanValid) {
            continue;
        }
        out.push_back(static_cast<uint8_t>(ch));
        appendAnsi(out, entry.ChanName);
        out.push_back(0x00);
        appendAnsi(out, entry.ChanCategory);
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

std::optional<std::vector<ChannelLine>> ParseChannelFile(std::span<const uint8_t> bytes) {
    std::vector<ChannelLine> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        // The channel byte is taken unseen, because channels 13 and 10 have the same values as CR
        // and LF.
        const size_t start = pos++;
        // Only a CR LF after the channel byte ends the line.
        while (pos < bytes.size() &&
               !(pos >= start + 3 && bytes[pos - 2] == '\r' && bytes[pos - 1] == '\n')) {
            ++pos;
        }
        Bytes rest;
        // Copies the line without its CR LF; a last line that lacks one is accepted too.
        for (size_t i = start + 1; i < pos; ++i) {
            if (bytes[i] == '\r' && i + 1 < pos && bytes[i + 1] == '\n') {
                ++i;
                continue;
            }
            rest.push_back(bytes[i]);
        }
        size_t zero = 0;
        while (zero < rest.size() && rest[zero] != 0) {
            ++zero;
        }
        // One line without a zero byte rejects the whole file, including the lines already parsed.
        if (zero == rest.size()) {
            return std::nullopt;
        }
        // The category runs to a second zero byte if there is one, otherwise to the end of the
        // line.
        size_t end = zero + 1;
        while (end < rest.size() && rest[end] != 0) {
            ++end;
        }
        ChannelLine line;
        line.channel = bytes[start];
        line.ChanName = ansi(std::span<const uint8_t>(rest.data(), zero));
        line.ChanCategory = ansi(std::span<const uint8_t>(rest.data() + zero + 1, end - zero - 1));
        lines.push_back(std::move(line));
    }
    return lines;
}

bool LoadChannelFile(const std::filesystem::path& file, ChannelTable& table, runtime::Date now) {
    table = EmptyChannelTable();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return false;
    }
    // An empty file parses to no lines, which counts as a successful load of an empty table.
    const auto lines = ParseChannelFile(bytes);
    if (!lines) {
        return false;
    }
    for (const ChannelLine& line : *lines) {
        // A channel byte is at most 255, so it fits the 256 entries. When a channel occurs twice,
        // the later line wins.
        core::XMChannel& entry = table[line.channel];
        entry.ChanName = line.ChanName;
        entry.ChanCategory = line.ChanCategory;
        entry.ChanValid = true;
        entry.LastUpdate = now;
    }
    return true;
}

bool SaveChannelFile(const std::filesystem::path& file, const ChannelTable& table) {
    const Bytes bytes = ChannelFileBytes(table);
    try {
        profile::replaceFileAtomically(
            file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        return true;
    } catch (const runtime::Error&) {
        return false;
    } catch (const std::system_error&) {
        return false;  // filesystem errors
    }
}

}  // namespace radio::xm
