#include "library/xmlistfiles.h"

#include "library/paths.h"
#include "platform/runtime/Convert.h"

namespace library {

namespace {

constexpr std::string_view kExtension = ".xcl";

std::string firstLetterUpper(std::string_view name) {
    std::string out(name);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = char(out[0] - 'a' + 'A');
    }
    return out;
}

std::string numberPrefix(int16_t channel, bool hideNumber) {
    return hideNumber ? std::string() : std::to_string(channel) + " - ";
}

}  // namespace

bool isXmListFileName(std::string_view name) {
    return name.size() >= kExtension.size() &&
           runtime::equalsIgnoreCase(name.substr(name.size() - kExtension.size()), kExtension);
}

XmListFileEntry xmListFileEntry(std::string_view folder, std::string_view fileName) {
    XmListFileEntry entry;
    // Blanks are trimmed for the text only: the path must name the file.
    entry.text = firstLetterUpper(runtime::trimBlanks(fileName));
    // The editor saves a list as the typed name and one ".xcl", and names
    // an edited list by its file name less that ending: the text is that
    // name, so "a.xcl.xcl" (typed "a.xcl") shows "A.xcl".
    if (entry.text.ends_with(kExtension)) {
        entry.text.resize(entry.text.size() - kExtension.size());
    }
    entry.path = joinPath(folder, firstLetterUpper(fileName));
    return entry;
}

std::string xmShortRowText(int16_t channel, std::string_view name, bool hideNumber) {
    return numberPrefix(channel, hideNumber) + std::string(name);
}

std::string xmLongRowText(int16_t channel, std::string_view name, std::string_view artist, bool hideNumber) {
    return numberPrefix(channel, hideNumber) + std::string(name) + " - " + std::string(artist) + " - ";
}

}  // namespace library
