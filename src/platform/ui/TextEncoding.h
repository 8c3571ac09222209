#pragma once

#include <string>
#include <string_view>

namespace ui {

// Text as the font engine takes it: valid UTF-8 stays as it is; anything
// else is read as Windows-1252, as texts from old tags and skins often are.
std::string toUtf8(std::string_view text);

}  // namespace ui
