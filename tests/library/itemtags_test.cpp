/*
 * Runs library::SplitTag over a table of tags and compares the kind, the texts and the argument
 * flag it returns with the expected ones. The text before the first ":" names the kind, and what
 * follows is cut at the first "|" into value and argument. A second check joins the parts again,
 * so a split that drops or changes text fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/itemtags.h"

namespace {

using library::TagKind;

TEST(ItemTags, SplitAtTheFirstColonAndTheFirstBar) {
    struct Case {
        std::string tag;
        TagKind kind;
        std::string kindText, value, argument;
        // Tells an empty argument from none: "SQL:BrowseArtist|" and "SQL:BrowseAll" both give an
        // empty argument, but only the first has a bar.
        bool hasArgument;
    };
    const std::vector<Case> cases = {
        {"", TagKind::None, "", "", "", false},
        // No ":" splits like an empty tag: a notice, not an error.
        {"No Supported Media Found", TagKind::None, "", "", "", false},
        {"/usr/bin/navit|1|0|0", TagKind::None, "", "", "", false},
        // Only the first ":" splits; a path keeps its own.
        {"PATH:D:\\Music", TagKind::Path, "PATH", "D:\\Music", "", false},
        {"PATH:/home/driver/Music/AC/DC", TagKind::Path, "PATH", "/home/driver/Music/AC/DC", "", false},
        {"FILE:/m/Live: 1999.mp3", TagKind::File, "FILE", "/m/Live: 1999.mp3", "", false},
        {"FILE:DVDVIDEO", TagKind::File, "FILE", "DVDVIDEO", "", false},
        {"SQL:BrowseAll", TagKind::Sql, "SQL", "BrowseAll", "", false},
        {"SQL:BrowseArtist|", TagKind::Sql, "SQL", "BrowseArtist", "", true},
        {"SQL:BrowseArtist|Artist='X'[Albums]", TagKind::Sql, "SQL", "BrowseArtist", "Artist='X'[Albums]",
         true},
        // Further "|" stay inside the argument.
        {"SQL:SearchTitle|Title='a|b'", TagKind::Sql, "SQL", "SearchTitle", "Title='a|b'", true},
        {"EDIT:", TagKind::Edit, "EDIT", "", "", false},
        {"EDIT:.xcl", TagKind::Edit, "EDIT", ".xcl", "", false},
        {"FREQ:101.1", TagKind::Freq, "FREQ", "101.1", "", false},
        {"XM:", TagKind::Xm, "XM", "", "", false},
        {"XM:Channel|12", TagKind::Xm, "XM", "Channel", "12", true},
        // Kinds are compared case-sensitively.
        {"path:/m", TagKind::Other, "path", "/m", "", false},
        {"FOO:bar|baz", TagKind::Other, "FOO", "bar", "baz", true},
        {":x", TagKind::Other, "", "x", "", false},
    };
    for (const Case& c : cases) {
        const library::ItemTag t = library::SplitTag(c.tag);
        EXPECT_EQ(t.kind, c.kind) << c.tag;
        EXPECT_EQ(t.kindText, c.kindText) << c.tag;
        EXPECT_EQ(t.value, c.value) << c.tag;
        EXPECT_EQ(t.argument, c.argument) << c.tag;
        EXPECT_EQ(t.hasArgument, c.hasArgument) << c.tag;
        // A tag without ":" cannot be rebuilt, as the join would add a colon. For "FOO:bar|baz"
        // the rest must be "bar|baz", with the bar still in it.
        if (c.kind != TagKind::None) {
            EXPECT_EQ(c.tag, t.kindText + ":" + t.rest);
        }
    }
}

}  // namespace
