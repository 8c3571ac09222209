#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Whether ffmpeg (and, for DVDs, dvdauthor) can be run to make test media.
bool haveFfmpeg();
bool haveDvdauthor();

// Writes an H.264 clip in MP4 of ffmpeg's test pattern (testsrc: coloured
// patches and a moving counter, never all black) with a quiet tone, of
// `width` x `height` at `fps`, `seconds` long. False when ffmpeg failed.
bool writeVideoClip(const std::filesystem::path& file, double seconds, int width = 320, int height = 240,
                    int fps = 25);

// Writes an unencrypted DVD under `folder` (folder/VIDEO_TS): one title of
// ffmpeg's test pattern (PAL MPEG-2, AC-3 sound), `seconds` long, with a
// chapter starting at each of `chapterStarts` (seconds; the first at 0).
// A simulated drive takes the folder as its disc. False when ffmpeg or
// dvdauthor failed.
bool writeDvd(const std::filesystem::path& folder, double seconds, const std::vector<double>& chapterStarts);

}  // namespace testsupport
