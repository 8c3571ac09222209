#pragma once

#include <cstdint>
#include <string>

namespace radio {

// The logo picture of an XM channel in COMMON/XMPICS of the program folder,
// found by the channel's name in any letter case: the full path of an
// existing file, default.gif's path when the channel has none of its own,
// or empty when there is nothing to show. The one lookup of the player and
// the library.
std::string GetXMLogo(int32_t iChan);

// The file name stem a channel name gives: apostrophes and "!" dropped,
// blanks as "_", lower case, then one each of the marks _xl, xl_, _cm, cm_,
// _sp and sp_ stripped.
std::string XMLogoStem(const std::string& chanName);

}  // namespace radio
