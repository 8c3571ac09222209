/*
 * Checks navigation::Like row by row from a table of text, pattern and expected result. The
 * pattern has to cover the whole text, so "aXbXc" fits "a*b*c" while "aXbXcX" leaves an X over and
 * fails.
 */
#include <gtest/gtest.h>

#include "navigation/windows/Like.h"

TEST(Like, Wildcards) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // In the row of many a's the text holds no c, so no way of sharing it out among the nine stars
    // can succeed. A matcher that tried every split would take very long to say false.
    const Case cases[] = {
        {"destinator", "*destinator*", true},
        {"my destinator map", "*destinator*", true},
        {"destinato", "*destinator*", false},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"route 66", "route ##", true},
        {"route 6x", "route ##", false},
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},  // case counts: the callers fold it
        {"d", "[!abc]", true},
        {"a", "[!abc]", false},
        {"*", "[*]", true},  // a wildcard in a list is itself
        {"x?", "x[?]", true},
        {"xy", "x[?]", false},
        {"ab", "a[]b", true},
        {"[ab", "[ab", true},  // never closed: literal
        {"aXbXc", "a*b*c", true},
        {"aXbXcX", "a*b*c", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
        {"nav-1.2", "nav-#.#", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(navigation::Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
    }
}
