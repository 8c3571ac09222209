/*
 * Builds a whole RIFF file in memory, a 44-byte header followed by interleaved samples, and writes
 * it out in one go, so tests get audio of known length without stored files.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// Writes a 16-bit PCM WAV file holding a sine tone of the given length.
inline void writeWav(const std::filesystem::path& path, double seconds, int rate = 22050, int channels = 1,
                     double frequency = 440.0) {
    // The fraction of a frame is dropped. 8 s at 22050 Hz mono gives 176400 frames and 352800 data
    // bytes.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataSize = frames * static_cast<uint32_t>(channels) * 2;
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the samples.
    u32(36 + dataSize);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out += "data";
    u32(dataSize);
    const double step = 2.0 * 3.14159265358979 * frequency / rate;
    for (uint32_t i = 0; i < frames; ++i) {
        auto sample = static_cast<int16_t>(8000.0 * std::sin(step * i));
        // Channels carry the same sample, interleaved frame by frame.
        for (int c = 0; c < channels; ++c) {
            u16(static_cast<uint16_t>(sample));
        }
    }
    std::ofstream(path, std::ios::binary) << out;
}

}  // namespace testsupport
