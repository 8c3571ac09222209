#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// An audio disc image: a cue sheet and the one BIN file it names.
struct CdImage {
    std::filesystem::path cue;
    std::filesystem::path bin;
};

// Writes `<folder>/<name>.cue` and `<name>.bin`: one audio track per entry
// of `trackSeconds`, each that long (rounded to whole 1/75 s sectors) of a
// quiet tone, 44.1 kHz 16-bit stereo. A simulated drive takes the cue sheet
// as its disc (drives::SimDrives::addAudioDisc, or DRIVOLANTIX_DRIVES for a
// child program).
CdImage writeCdImage(const std::filesystem::path& folder, const std::vector<double>& trackSeconds,
                     const std::string& name = "disc");

}  // namespace testsupport
