#pragma once

#include <string>
#include <vector>

namespace demo {

// Runs ffmpeg quietly with these arguments (its own "-nostdin -v error -y"
// first); true when it ran and succeeded. Without ffmpeg on the path it is
// false at once.
bool ffmpeg(std::vector<std::string> arguments);

}  // namespace demo
