/*
 * Splits the line in one pass over its characters, carrying only the open quote, the word so far
 * and whether a word has begun.
 */
#include "platform/process/CommandLine.h"

namespace process {

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from word.empty() so that "" still yields an empty word; a"b c"d gives the single
    // word ab cd.
    bool inWord = false;
    char quote = 0;
    for (char c : commandLine) {
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) {
                words.push_back(std::move(word));
                word.clear();
                inWord = false;
            }
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace process
