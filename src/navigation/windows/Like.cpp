/*
 * Matches a text against a wildcard pattern without recursion. The pattern is first cut into
 * tokens, then each token turns one row of reachable text positions into the next, and the text
 * matches when its end is reachable after the last token. The work therefore grows with text
 * length times token count, however many stars the pattern holds.
 */
#include "navigation/windows/Like.h"

#include <vector>

namespace navigation {

namespace {

// One element of a pattern. The list is a view into the pattern's characters, so tokens must not
// outlive the string they were parsed from.
struct Token {
    enum Kind { Literal, Star, Any, Digit, Set, Nothing } kind = Literal;
    char c = 0;
    bool negate = false;
    std::string_view list;  // the inside of a [...] (after a leading !)

    bool accepts(char ch) const {
        switch (kind) {
            case Literal:
                return ch == c;
            case Any:
                return true;
            case Digit:
                return ch >= '0' && ch <= '9';
            case Set: {
                bool in = false;
                for (size_t i = 0; i < list.size(); ++i) {
                    // A hyphen makes a range only with a character on both sides: "a-cx" is the
                    // range a to c and then x, while in "a-" or "-a" the hyphen stands for itself.
                    if (i + 2 < list.size() && list[i + 1] == '-') {
                        in = in || (ch >= list[i] && ch <= list[i + 2]);
                        i += 2;
                    } else {
                        in = in || ch == list[i];
                    }
                }
                return in != negate;
            }
            // Star and Nothing consume no character of their own; Like deals with them before it
            // asks accepts.
            default:
                return false;
        }
    }
};

std::vector<Token> parse(std::string_view pattern) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char p = pattern[i];
        Token t;
        if (p == '*') {
            t.kind = Token::Star;
        } else if (p == '?') {
            t.kind = Token::Any;
        } else if (p == '#') {
            t.kind = Token::Digit;
        } else if (p == '[' && pattern.find(']', i + 1) != std::string_view::npos) {
            const size_t close = pattern.find(']', i + 1);
            std::string_view inside = pattern.substr(i + 1, close - i - 1);
            // Jumps to the closing bracket, so wildcards inside the list are plain characters and
            // the loop goes on behind it.
            i = close;
            if (inside.empty()) {
                t.kind = Token::Nothing;
            } else {
                t.kind = Token::Set;
                t.negate = inside.front() == '!';
                t.list = t.negate ? inside.substr(1) : inside;
            }
        } else {
            t.c = p;
        }
        tokens.push_back(t);
    }
    return tokens;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern) {
    // reach[i]: the first i characters of the text are matched by the
    // tokens seen so far. One pass per token, so no pattern backtracks.
    std::vector<char> reach(text.size() + 1, 0), next(text.size() + 1, 0);
    reach[0] = 1;
    for (const Token& t : parse(pattern)) {
        // After the swap this row still holds results from two tokens back, and the loop below
        // only writes the ones for ordinary tokens.
        std::fill(next.begin(), next.end(), 0);
        for (size_t i = 0; i <= text.size(); ++i) {
            if (t.kind == Token::Star) {
                // A star matches nothing (reach[i]) or one character more than it already did
                // (next[i - 1]). For "ab" against "a*", the row after "a" is 0 1 0 and after the
                // star 0 1 1, so the end is reached.
                next[i] = reach[i] || (i > 0 && next[i - 1]);
            } else if (t.kind == Token::Nothing) {
                next[i] = reach[i];
            } else if (i > 0 && reach[i - 1] && t.accepts(text[i - 1])) {
                next[i] = 1;
            }
        }
        reach.swap(next);
    }
    return reach[text.size()] != 0;
}

}  // namespace navigation
