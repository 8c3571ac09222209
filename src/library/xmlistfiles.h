#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The XM channel list files (<name>.xcl in the program folder) as the
// library's XM menu names them, and the texts of the channel rows.
namespace library {

// Whether a file name is a channel list's: it ends in ".xcl" in any letter
// case (lists copied from other systems are often in capitals).
bool isXmListFileName(std::string_view name);

// One channel list file as the XM menu lists it.
struct XmListFileEntry {
    // The name trimmed of blanks, its first letter upper-cased and a last
    // ".xcl" (only in small letters) removed once: "jazz.xcl" is "Jazz",
    // "a.xcl.xcl" is "A.xcl", "ROCK.XCL" keeps its extension.
    std::string text;
    // The folder and the name with its first letter upper-cased: the tag's
    // path, which the readers look up without regard to letter case.
    std::string path;
};
XmListFileEntry xmListFileEntry(std::string_view folder, std::string_view fileName);

// A channel row's first text. The short form: "12 - Jazz", or only the
// name when the number is hidden. The long form adds the artist: "12 -
// Jazz - Artist - ", without "12 - " when the number is hidden.
std::string xmShortRowText(int16_t channel, std::string_view name, bool hideNumber);
std::string xmLongRowText(int16_t channel, std::string_view name, std::string_view artist, bool hideNumber);

}  // namespace library
