#pragma once

#include <optional>
#include <string_view>

namespace dxamp {

// Whether an entry names an audio-CD track (".cda", any letter case).
bool isCdTrack(std::string_view entry);

// The track number a CD track's name gives: "/media/cdrom0/Track03.cda" is
// track 3. The name is "Track", one to three digits and ".cda", letter case
// aside; nullopt for any other name or a number outside 1-99.
std::optional<int> cdTrackNumber(std::string_view entry);

}  // namespace dxamp
