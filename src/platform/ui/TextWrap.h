#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Font;

// `text` as lines that each fit `width` pixels in `font`: split at its line
// breaks, then between words (the blanks between two words on one line are
// kept, those at a break dropped). A word wider than the width, a path most
// often, breaks after its last "/" or "\" that fits, else between
// characters, so nothing is ever cut off.
std::vector<std::string> wrapText(const Font& font, std::string_view text, int width);

// The same lines joined by line feeds, as a label's caption holds them.
std::string wrappedCaption(const Font& font, std::string_view text, int width);

}  // namespace ui
