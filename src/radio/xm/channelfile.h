#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "core/settings.h"
#include "radio/xm/frames.h"

namespace radio::xm {

// The channel table: 256 entries, index = channel number.
using ChannelTable = std::vector<core::XMChannel>;
inline constexpr size_t kChannelCount = 256;

// One line of xm_channels.dat.
struct ChannelLine {
    uint8_t channel = 0;
    std::string ChanName;  // UTF-8
    std::string ChanCategory;
};

// xm_channels.dat's bytes for the table: one line per valid, named channel
// from 1 to 255, each "channel byte, name, 0x00, category, CR LF" in
// Windows-1252; a CR or LF in a text is written as a blank, so it cannot
// split its line.
Bytes ChannelFileBytes(const ChannelTable& table);
// The lines of the file in order; nullopt when a line is bad (no zero byte
// after its name). Only a CR LF after a line's first byte ends the line.
std::optional<std::vector<ChannelLine>> ParseChannelFile(std::span<const uint8_t> bytes);

// Reads the file into the table (names, categories, valid, now). On a bad
// line or a read failure the table is left all empty and the result is false.
bool LoadChannelFile(const std::filesystem::path& file, ChannelTable& table, runtime::Date now);
// Writes the file through a temporary beside it, renamed over the old one,
// so a power cut mid-write leaves the previous file whole. False when it
// could not be written.
bool SaveChannelFile(const std::filesystem::path& file, const ChannelTable& table);

// A fresh table: every entry empty.
ChannelTable EmptyChannelTable();

}  // namespace radio::xm
