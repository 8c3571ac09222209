// deps: dx_tagreader dx_test_support
// Reading one file's tag, warm: ID3v2.3 with a 100 KB picture (skipped and
// kept), ID3v2.4, ID3v1 only, and Ogg Vorbis comments. Each prints the tag
// read (tag_ns), the cost of opening the same file, reading its first 4 KB
// and closing it (open_read4k_ns), and their ratio; the target is a ratio
// of at most 1.2. The benchmark's own time is the sum of the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "support/ProgramFolder.h"
#include "tagreader/ID3.h"

namespace {

// Plain big-endian, the form of ID3v2.3 frame sizes.
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}
// Seven bits to a byte with the top bit clear, so 28 bits at most. For example 300 = 2 * 128 + 44
// is stored as 00 00 02 2C.
std::string syncsafe(uint32_t v) {
    return {static_cast<char>((v >> 21) & 0x7F), static_cast<char>((v >> 14) & 0x7F),
            static_cast<char>((v >> 7) & 0x7F), static_cast<char>(v & 0x7F)};
}
// Builds a ten-byte header of id, size and two zero flag bytes, then the data. The two size forms
// agree only up to 127: a size of 200 is 00 00 00 C8 in v2.3 and 00 00 01 48 in v2.4.
std::string frame(int major, const std::string& id, const std::string& data) {
    return id +
           (major == 3 ? be32(static_cast<uint32_t>(data.size()))
                       : syncsafe(static_cast<uint32_t>(data.size()))) +
           std::string(2, '\0') + data;
}
// Puts the encoding byte for ISO-8859-1 before the text.
std::string text(const std::string& s) {
    return std::string(1, '\0') + s;
}
std::string id3v2(int major, bool picture) {
    std::string body = frame(major, "TIT2", text("A Title Of Some Length")) +
                       frame(major, "TPE1", text("An Artist")) + frame(major, "TALB", text("An Album")) +
                       frame(major, "TCON", text("(17)Rock")) + frame(major, "TRCK", text("3/12"));
    if (picture) {
        // The picture data is the encoding byte, the MIME type with its terminator, type 3 for a
        // front cover, an empty description and 102,400 filler bytes, 102,414 in all. The sum has
        // to start with a std::string: a character added to a bare literal would move a pointer
        // instead.
        body +=
            frame(major, "APIC",
                  std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + '\0' + std::string(100 * 1024, 'j'));
    }
    // Zero padding belongs to the tag, so it is added before the size is taken. The ten-byte
    // header and the 4096 bytes after the tag are not counted.
    body += std::string(1024, '\0');
    return "ID3" + std::string(1, static_cast<char>(major)) + std::string(2, '\0') +
           syncsafe(static_cast<uint32_t>(body.size())) + body + std::string(4096, '\xff');
}
// An ID3v1 tag is the last 128 bytes of a file: 3 + 30 + 30 + 30 + 4 + 30 + 1. The helper pads or
// cuts each field to its fixed width, since one wrong length would shift the fields after it.
std::string id3v1() {
    auto field = [](std::string s, size_t n) {
        s.resize(n, '\0');
        return s;
    };
    return std::string(4096, '\xff') + "TAG" + field("A Title", 30) + field("An Artist", 30) +
           field("An Album", 30) + "2005" + field("comment", 30) + '\x11';
}
// Lays out a 58-byte first page, a 28-byte second page header and then the comment packet, at
// offset 86. The page fields after each "OggS" are left zero. Vorbis comment lengths are
// little-endian, unlike the ID3 sizes.
std::string ogg() {
    auto le32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    std::string vendor = "Xiph.Org libVorbis I 20050304";
    // The explicit length 7 covers the type byte and "vorbis". The closing count of 4 must match
    // the number of entries in the loop below.
    std::string out = std::string("OggS") + std::string(54, '\0') + "OggS" + std::string(24, '\0') +
                      std::string("\x03vorbis", 7) + le32(static_cast<uint32_t>(vendor.size())) + vendor +
                      le32(4);
    for (std::string c : {"TITLE=A Title", "ARTIST=An Artist", "ALBUM=An Album", "TRACKNUMBER=3"}) {
        out += le32(static_cast<uint32_t>(c.size())) + c;
    }
    // The 01 byte is the framing bit that ends the comment packet; a setup packet header, type 5,
    // comes next.
    return out + '\x01' + std::string("\x05vorbis", 7) + std::string(3000, 's') + std::string(8192, 'a');
}

// Writes the sample to a temporary folder and times two jobs on it in alternation, keeping a
// separate sum for each.
void readOne(benchmark::State& state, const std::string& name, const std::string& bytes,
             tagreader::Cover cover) {
    testsupport::TempDir dir;
    std::string path = (dir.path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    tagreader::ReadTagOptions options{
        tagreader::ErrorPolicy::DropRecord, cover, [](const std::string&) { return 1; }, {}};
    // Each turn reads the tag and then does the plain open, 4 KB read and
    // close, so both see the same warm file and the same machine load.
    using Clock = std::chrono::steady_clock;
    Clock::duration tagTime{}, plainTime{};
    char buffer[4096];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The tag lives until the end of the turn, so freeing it falls into neither sum.
        tagreader::TagInfo tag = tagreader::ReadTag(path, options);
        benchmark::DoNotOptimize(tag);
        const auto t1 = Clock::now();
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        benchmark::DoNotOptimize(n);
        ::close(fd);
        const auto t2 = Clock::now();
        tagTime += t1 - t0;
        plainTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double tagNs = std::chrono::duration<double, std::nano>(tagTime).count() / iterations;
    const double plainNs = std::chrono::duration<double, std::nano>(plainTime).count() / iterations;
    state.counters["tag_ns"] = tagNs;
    state.counters["open_read4k_ns"] = plainNs;
    // Both figures are means over the same number of turns, so 12,000 ns against 10,000 ns gives
    // 1.2.
    state.counters["ratio"] = tagNs / plainNs;
}

void BM_ReadTag_ID3v23_Picture100K_Skipped(benchmark::State& s) {
    readOne(s, "a.mp3", id3v2(3, true), tagreader::Cover::Skip);
}
// Uses the same bytes as the skipping case, so the difference between the two is the cost of
// keeping the picture.
void BM_ReadTag_ID3v23_Picture100K_Kept(benchmark::State& s) {
    readOne(s, "a.mp3", id3v2(3, true), tagreader::Cover::Keep);
}
void BM_ReadTag_ID3v24(benchmark::State& s) {
    readOne(s, "b.mp3", id3v2(4, false), tagreader::Cover::Skip);
}
// The tag starts at byte 4096 of a 4224-byte file, just past what the plain 4 KB read covers.
void BM_ReadTag_ID3v1Only(benchmark::State& s) {
    readOne(s, "c.mp3", id3v1(), tagreader::Cover::Skip);
}
void BM_ReadTag_Ogg(benchmark::State& s) {
    readOne(s, "d.ogg", ogg(), tagreader::Cover::Skip);
}

}  // namespace

BENCHMARK(BM_ReadTag_ID3v23_Picture100K_Skipped);
BENCHMARK(BM_ReadTag_ID3v23_Picture100K_Kept);
BENCHMARK(BM_ReadTag_ID3v24);
BENCHMARK(BM_ReadTag_ID3v1Only);
BENCHMARK(BM_ReadTag_Ogg);
