/*
 * Synthesizes a tune sample by sample into memory, a melody over a bass one octave below the root,
 * and writes it behind a hand-made WAV header. The seed alone fixes the phrase, so the same Tune
 * and length give the same sound.
 */
#include "demo_tune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace demo {

namespace {

constexpr uint32_t kRate = 22050;

// WAV numbers are little-endian: the low byte goes first, whatever the machine's own order.
void put16(std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xFF)).put(char(v >> 8));
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

// Semitones of the major pentatonic scale over two octaves.
constexpr std::array<int, 10> kScale = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

// `inNote` runs from 0 to just under 1 within a note; the plucked voice has decayed to about 2% by
// its end.
double voiced(int voice, double phase, double inNote) {
    switch (voice) {
        case 1:
            return 0.7 * std::sin(phase) + 0.2 * std::sin(3 * phase) + 0.1 * std::sin(5 * phase);
        case 2:
            return std::exp(-4.0 * inNote) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
        default:
            return std::sin(phase);
    }
}

}  // namespace

bool writeTune(const std::filesystem::path& file, const Tune& tune, double seconds) {
    const auto samples = uint32_t(seconds * kRate);
    // An eight-note phrase drawn from the seed, repeated with its bass.
    std::vector<int> phrase;
    unsigned state = tune.seed * 2654435761u + 12345u;
    for (int i = 0; i < 8; ++i) {
        state = state * 1103515245u + 12345u;
        phrase.push_back(kScale[(state >> 16) % kScale.size()]);
    }
    // Notes are half a beat: 120 beats a minute give 0.25 s, or 5512 samples.
    const double noteSeconds = 60.0 / std::max(1, tune.beatsPerMinute) / 2.0;
    const auto noteSamples = uint32_t(noteSeconds * kRate);

    std::vector<char> pcm(size_t(samples) * 2);
    double melodyPhase = 0;
    double bassPhase = 0;
    for (uint32_t i = 0; i < samples; ++i) {
        const uint32_t note = i / noteSamples;
        const double inNote = double(i % noteSamples) / noteSamples;
        const double hertz = tune.rootHertz * std::pow(2.0, phrase[note % phrase.size()] / 12.0);
        // The phase is summed up instead of computed from the time, so a change of pitch doesn't
        // make the wave jump and click.
        melodyPhase += 2 * M_PI * hertz / kRate;
        bassPhase += 2 * M_PI * (tune.rootHertz / 2) / kRate;
        // Each note swells and dies away, so the notes are heard apart.
        const double envelope = std::min(1.0, inNote * 20.0) * (1.0 - 0.6 * inNote);
        // The bass is softer under every second round of the phrase.
        const double bass = (note / 8) % 2 == 0 ? 1.0 : 0.75;
        // Fades in and out over 4000 samples, about 0.18 s.
        const double fade = std::min(1.0, std::min(i, samples - i) / 4000.0);
        const double value = fade * (5000.0 * envelope * voiced(tune.voice, melodyPhase, inNote) +
                                     1800.0 * bass * std::sin(bassPhase));
        const auto sample = uint16_t(int16_t(std::clamp(value, -32000.0, 32000.0)));
        pcm[size_t(i) * 2] = char(sample & 0xFF);
        pcm[size_t(i) * 2 + 1] = char(sample >> 8);
    }
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, one channel, the sample rate, bytes a second, bytes a
    // sample, bits a sample.
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    out.write(pcm.data(), std::streamsize(pcm.size()));
    return bool(out);
}

}  // namespace demo
