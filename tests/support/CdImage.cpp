/*
 * Writes a playable disc image as raw samples plus a cue sheet that says where each track starts.
 * All lengths are counted in sectors of 1/75 second, so the running sector count gives both the
 * index times and the amount of audio. The cue names the BIN without a folder, so the two files
 * must stay side by side.
 */
#include "support/CdImage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr int kSectorsPerSecond = 75;
constexpr int kFramesPerSector = 588;  // stereo samples of 2352 bytes

// Minutes, seconds and leftover sectors: sector 4510 is 1 minute (4500 sectors), 0 seconds and 10
// sectors, giving 01:00:10.
std::string msf(long sector) {
    char text[64];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", sector / (60 * kSectorsPerSecond),
                  sector / kSectorsPerSecond % 60, sector % kSectorsPerSecond);
    return text;
}

}  // namespace

CdImage writeCdImage(const std::filesystem::path& folder, const std::vector<double>& trackSeconds,
                     const std::string& name) {
    CdImage image{folder / (name + ".cue"), folder / (name + ".bin")};
    std::ofstream bin(image.bin, std::ios::binary);
    std::ofstream cue(image.cue);
    cue << "FILE \"" << name << ".bin\" BINARY\n";
    long sector = 0;
    for (size_t t = 0; t < trackSeconds.size(); ++t) {
        char number[32];
        std::snprintf(number, sizeof number, "%02zu", t + 1);
        cue << "  TRACK " << number << " AUDIO\n    INDEX 01 " << msf(sector) << "\n";
        // At least one sector, so a length of zero still makes a track; 0.5 s is 37.5 sectors and
        // rounds to 38.
        const long sectors = std::max(1L, std::lround(trackSeconds[t] * kSectorsPerSecond));
        // Each track has its own pitch, 220 Hz, 440 Hz, 660 Hz and so on, which lets them be told
        // apart.
        const double hz = 220.0 * static_cast<double>(t + 1);
        const long frames = sectors * kFramesPerSector;
        for (long f = 0; f < frames; ++f) {
            const auto v = static_cast<int16_t>(2000 * std::sin(2 * M_PI * hz * f / 44100.0));
            // Left then right channel with the same sample, low byte first whatever the host's
            // byte order.
            const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                                   static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
            bin.write(bytes, sizeof bytes);
        }
        sector += sectors;
    }
    if (!bin || !cue) {
        throw std::runtime_error("cannot write the disc image " + image.cue.string());
    }
    return image;
}

}  // namespace testsupport
