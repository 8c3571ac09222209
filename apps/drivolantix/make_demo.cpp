// Lays out what the demo program folder needs besides the programs: a small
// media folder of generated tones, settings that point at it with the
// first-run setup done, and FM switched on with a few presets (the simulated
// tuner's stereo stations). Nothing that exists already is touched, but a
// folder without presets gets them and FM.
//   dx_make_demo <program folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"

namespace fs = std::filesystem;

namespace {

void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// A few seconds of a soft tone, 16-bit mono PCM.
void writeTone(const fs::path& file, double hertz, double seconds) {
    constexpr uint32_t kRate = 22050;
    const auto samples = uint32_t(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        const double fade = std::min(1.0, std::min(i, samples - i) / 2000.0);
        put16(out, uint16_t(int16_t(3000.0 * fade * std::sin(2 * M_PI * hertz * i / kRate))));
    }
}

struct Track {
    const char* folder;
    const char* file;
    double hertz;
};

constexpr Track kTracks[] = {
    {"Demo Band/First Light", "01 - Morning.wav", 440.0},
    {"Demo Band/First Light", "02 - Highway.wav", 494.0},
    {"Demo Band/First Light", "03 - Tunnel.wav", 523.3},
    {"Other Artist", "Night Drive.wav", 392.0},
    {"Other Artist", "Rain on the Roof.wav", 349.2},
    {"Other Artist", "Last Exit.wav", 330.0},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dx_make_demo <program folder>\n");
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    const fs::path media = folder / "media";
    std::error_code ec;
    if (!fs::exists(media, ec)) {
        for (const Track& t : kTracks) {
            fs::create_directories(media / t.folder);
            writeTone(media / t.folder / t.file, t.hertz, 4.0);
        }
        fs::create_directories(media / "playlists");
    }
    core::setAppPath(folder);
    const std::string settings = core::appFile("settings.ini");
    if (!fs::exists(settings, ec)) {
        core::MakeSettingsFile();
        core::WriteINI(settings, "main", "Setup", "true");
        core::WriteINI(settings, "main", "MediaDir", media.string());
        core::WriteINI(settings, "main", "PlayListDir", (media / "playlists").string());
        // The built-in navigator: scripts/run gives it the simulated component.
        core::WriteINI(settings, "GPS", "GPSModule", "1");
    }
    const std::string presets = core::appFile("presets.lst");
    if (!fs::exists(presets, ec)) {
        std::ofstream(presets) << "96.5:Demo FM\r\n100.7:Highway Radio\r\n103.3:Night Jazz\r\n";
        core::WriteINI(settings, "dlink_tuner", "enabled", "true");
    }
    // One small X program in the list of external programs.
    const std::string apps = core::appFile("apps.lst");
    if (!fs::exists(apps, ec)) {
        std::ofstream(apps, std::ios::binary) << "Clock|xclock|1|False|False\r\n";
    }
    return 0;
}
