#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "navigation/gps/GPSSkin.h"

namespace navigation {

// Where the GPS skin's files are looked for, and the program area the N
// record scales to (ScreenWidth, ScreenHeight).
struct GPSSkinContext {
    std::filesystem::path skinFolder;     // the active skin's picture folder
    std::filesystem::path programFolder;  // holds COMMON/GPSPICS
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

// A G record's picture file to its full path; empty when it is nowhere.
using GPSPictureResolver = std::function<std::string(std::string_view fileName)>;

// The entry of `folder` / `relative`, each part of `relative` matched
// without regard to letter case (skins made on Windows); nullopt when
// nothing matches.
std::optional<std::filesystem::path> findIgnoringCase(const std::filesystem::path& folder,
                                                      const std::filesystem::path& relative);

// The GPS skin file the screen loads: GPSMain.isn of the skin folder, else
// COMMON/GPSPICS/DEFAULT.isn of the program folder (with its debug-log
// line), else nullopt after the two log lines of a missing default.
std::optional<std::filesystem::path> ChooseGPSSkinFile(const GPSSkinContext& context);

// A G record's picture: the skin folder's file, else COMMON/GPSPICS's; the
// full path, or "" when neither folder holds it.
std::string ResolveGPSPicture(const GPSSkinContext& context, std::string_view fileName);

// Stores a resolved picture under its set name (any letter case); other
// names and empty paths change nothing.
void SetGPSButtonPicture(GPSSkin& skin, std::string_view setName, const std::string& path);

// Applies the records of a skin file's text to `skin` (G, S, B, N, A and L;
// "/" comments). A field that is missing or does not convert leaves what it
// would set; the rest of the line is still read.
void ReadGPSSkinText(GPSSkin& skin, std::string_view text, int32_t screenWidth, int32_t screenHeight,
                     const GPSPictureResolver& resolvePicture);

// The data part of loading a skin file: clears the pictures and the
// buttons, reads the file when it can be read, keeps the rest of what an
// earlier file set. A scale factor still 0 afterwards (no usable N record)
// becomes 1, with a debug-log line, so the buttons stay reachable.
void LoadGPSSkin(GPSSkin& skin, const std::filesystem::path& file, const GPSSkinContext& context);

}  // namespace navigation
