#pragma once

#include <filesystem>

namespace demo {

// How one generated tune sounds: a short phrase of a pentatonic scale over
// its root, played at its own tempo and tone colour, so that each demo
// track is told apart by ear within a bar or two.
struct Tune {
    double rootHertz = 220.0;
    int beatsPerMinute = 100;
    unsigned seed = 1;  // picks the phrase
    int voice = 0;      // 0 soft sine, 1 hollow (odd harmonics), 2 plucked
};

// Writes `seconds` of the tune as 16-bit mono PCM (WAV); false when the
// file cannot be written.
bool writeTune(const std::filesystem::path& file, const Tune& tune, double seconds);

}  // namespace demo
