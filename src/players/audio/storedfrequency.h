#pragma once

namespace players::radioplayer {

// The last FM frequency tuned, from settings.ini; one that is no number is
// logged and gives the band's low edge.
double storedFrequency();

// What the artist line says when the FM tuner cannot be opened.
inline constexpr const char* kNoTuner = "FM tuner not found";

}  // namespace players::radioplayer
