#pragma once

#include <string>
#include <vector>

namespace process {

// A command line as a program and its arguments, without a shell: blanks
// and tabs part the words, a double- or single-quoted run keeps its blanks
// (the quotes go; "" is an empty word), a quote left open runs to the end.
// Nothing else is special, so backslashes stay as written. Empty when the
// line holds no word.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

}  // namespace process
