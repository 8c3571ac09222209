#pragma once

#include <string>
#include <vector>

namespace demo {

// Runs a program found on the path with these arguments (the program's
// name first), its output dropped; true when it ran and
// succeeded. A program that is not installed is false at once.
bool runQuietly(std::vector<std::string> command);

// Runs the commands as runQuietly does, a few at a time (the machine's
// cores are worth it: each encode is short and mostly start-up); whether
// each succeeded, in the commands' order.
std::vector<bool> runAllQuietly(std::vector<std::vector<std::string>> commands);

// The command of ffmpeg with these arguments, its own "-nostdin
// -hide_banner -v error -y" first.
std::vector<std::string> ffmpegCommand(std::vector<std::string> arguments);
bool ffmpeg(std::vector<std::string> arguments);

}  // namespace demo
