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

// A path as lines of `width` pixels: each as long as fits, broken after its
// last "/" or "\" where there is one, else at a blank, else between
// characters; a folder's name stays whole where it can.
std::vector<std::string> wrapPath(const Font& font, std::string_view path, int width);

// The same lines joined by line feeds, as a label's caption holds them.
std::string wrappedCaption(const Font& font, std::string_view text, int width);

}  // namespace ui
