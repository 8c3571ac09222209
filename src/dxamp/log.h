#pragma once

#include <string>

namespace dxamp {

// One line to standard error, "dxamp: " first; the front end that started
// us keeps it with its own output.
void log(const std::string& text);

}  // namespace dxamp
