#pragma once

#include <string_view>

namespace navigation {

// Whether `text` matches `pattern` whole, letter case counting: * any run
// of characters, ? any one character, # any one digit, [list] one character
// of the list and [!list] one not in it (a-z ranges allowed; [] takes no
// character). A [ that is never closed stands for itself.
bool Like(std::string_view text, std::string_view pattern);

}  // namespace navigation
