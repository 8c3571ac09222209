#pragma once

#include <filesystem>
#include <vector>

namespace demo {

// How long the generated media play: `full` for the demo (tunes of 30 to
// 48 s, a 75-s clip that shows the player's bars and its resume), `brief`
// (a few seconds each) for tests that only read what was laid out.
enum class Lengths { Full, Brief };

// The demo's music under `media`, in "Artist/Album" folders: an album
// tagged ID3v2.3 with its cover in the tag, one ID3v2.4 and one Ogg Vorbis
// with a folder picture, a compilation, and one file without any tag.
// Returns the tagged songs in catalogue order. Without ffmpeg the tunes stay
// untagged WAV files.
std::vector<std::filesystem::path> makeMusic(const std::filesystem::path& media, Lengths lengths);

// Two clips of a test pattern with a running clock, under media/Videos;
// returns those made.
std::vector<std::filesystem::path> makeVideos(const std::filesystem::path& media, Lengths lengths);

// An unencrypted DVD of the test pattern, one title in two chapters, as
// `folder`/VIDEO_TS, for a simulated drive to hold as its disc; false
// without ffmpeg or dvdauthor.
bool makeDvd(const std::filesystem::path& folder, Lengths lengths);

}  // namespace demo
