/*
 * Checks how the browse history is built, split, stepped back through, prepared for replay and
 * stored. The history is one string of tags joined by "/", so a tag's own slashes are escaped when
 * it is appended and restored when it is read. Values stored without escapes must still split
 * correctly. Reading and writing go through the settings file, with a section for each of the two
 * histories.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/ini.h"
#include "library/browsehistory.h"
#include "support/ProgramFolder.h"

namespace {

using Tags = std::vector<std::string>;

// Builds a history the way browsing does, one append per tag from an empty string, so the expected
// values below depend on AppendBrowseHistory alone.
std::string join(const Tags& tags) {
    std::string h;
    for (const auto& t : tags) {
        h = library::AppendBrowseHistory(h, t);
    }
    return h;
}

// Inside a tag "%" becomes "%25" and "/" becomes "%2F", which leaves a bare "/" as the separator.
// Escaping the percent sign is what keeps a literal "50%2F50" intact: it is stored as "50%252F50"
// and decodes once, back to the same text.
TEST(BrowseHistory, ElementsKeepTheirSlashesAndPercents) {
    struct Case {
        Tags tags;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {{"PATH:/home/u/Music/Rock", "FILE:/home/u/Music/Rock/a.mp3"},
         "PATH:%2Fhome%2Fu%2FMusic%2FRock/FILE:%2Fhome%2Fu%2FMusic%2FRock%2Fa.mp3"},
        {{"SQL:BrowseAll", "SQL:BrowseArtist", "SQL:BrowseArtist|Artist='AC/DC'", "FILE:/m/100% Live.mp3"},
         "SQL:BrowseAll/SQL:BrowseArtist/SQL:BrowseArtist|Artist='AC%2FDC'/FILE:%2Fm%2F100%25 Live.mp3"},
        // A text that looks like an escape, or like a join, stays as it was.
        {{"FILE:/m/50%2F50.mp3"}, "FILE:%2Fm%2F50%252F50.mp3"},
        {{"PATH:/m/FILE:x", "PATH:/m/FILE:x/XM:y"}, "PATH:%2Fm%2FFILE:x/PATH:%2Fm%2FFILE:x%2FXM:y"},
        // Tags without "/" or "%" are stored as they always were.
        {{"PATH:D:\\Music\\Rock", "FILE:D:\\Music\\Rock\\a.mp3"},
         "PATH:D:\\Music\\Rock/FILE:D:\\Music\\Rock\\a.mp3"},
        {{"XM:", "XM:Categories|Rock", "XM:Channel|12"}, "XM:/XM:Categories|Rock/XM:Channel|12"},
    };
    for (const Case& c : cases) {
        const std::string h = join(c.tags);
        EXPECT_EQ(h, c.stored);
        EXPECT_EQ(library::SplitBrowseHistory(h), c.tags) << h;
        // Back steps remove one whole tag at a time, newest first.
        std::string rest = h;
        // The test comes before the decrement, so the unsigned index stops at zero without
        // wrapping inside the loop. With two tags, i is 1 and then 0, which is both the tag
        // removed and the number of tags left.
        for (size_t i = c.tags.size(); i-- > 0;) {
            const auto step = library::BackBrowseHistory(rest);
            EXPECT_EQ(step.left, c.tags[i]) << h;
            rest = step.history;
            EXPECT_EQ(rest, join(Tags(c.tags.begin(), c.tags.begin() + long(i)))) << h;
        }
        EXPECT_EQ(rest, "");
    }
    // Stepping back from an empty history is allowed and yields two empty strings.
    const auto none = library::BackBrowseHistory("");
    EXPECT_EQ(none.history, "");
    EXPECT_EQ(none.left, "");
}

// Without escapes, a "/" separates when a known kind such as "FILE:" follows it directly. That is
// why the slash in "AC/DC" stays in its tag, and why a leading "/" yields an empty first tag.
TEST(BrowseHistory, OldValuesWithoutEscapesSplitWhereATagBegins) {
    struct Case {
        std::string stored;
        Tags tags;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"PATH:/home/u/Music/Rock/FILE:/home/u/Music/Rock/a.mp3",
         {"PATH:/home/u/Music/Rock", "FILE:/home/u/Music/Rock/a.mp3"}},
        {"SQL:BrowseAll/SQL:BrowseArtist/SQL:BrowseArtist|Artist='AC/DC'/FILE:/m/AC/DC/x.mp3",
         {"SQL:BrowseAll", "SQL:BrowseArtist", "SQL:BrowseArtist|Artist='AC/DC'", "FILE:/m/AC/DC/x.mp3"}},
        {"PATH:D:\\Music\\Rock/FILE:D:\\Music\\Rock\\a.mp3",
         {"PATH:D:\\Music\\Rock", "FILE:D:\\Music\\Rock\\a.mp3"}},
        // Kinds are case-sensitive; a "/" before anything else is part of the tag.
        {"PATH:/m/path:x/EDIT:/m/l.m3u", {"PATH:/m/path:x", "EDIT:/m/l.m3u"}},
        {"/PATH:/m", {"", "PATH:/m"}},
        {"FREQ:101.1/", {"FREQ:101.1/"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(library::SplitBrowseHistory(c.stored), c.tags) << c.stored;
    }
    // The second "PATH:" marks the last tag, so the step cuts there and not at the final slash.
    // What remains is still in its stored form.
    const auto step = library::BackBrowseHistory("PATH:/m/Rock/PATH:/m/Rock/AC");
    EXPECT_EQ(step.history, "PATH:/m/Rock");
    EXPECT_EQ(step.left, "PATH:/m/Rock/AC");
}

// The last step is the index of the last element to replay. With two or more elements it leaves
// out the final one, so four elements give 2; a single element gives 0 and an empty history gives
// -1. The last kind is the text before the colon of the final element, and is empty when there is
// no colon.
TEST(BrowseHistory, ReplayStopsBeforeWhatWasPlaying) {
    struct Case {
        std::string stored;
        size_t elements;
        std::string lastKind;
        int32_t lastStep;
        bool compareTags;
    };
    const std::vector<Case> cases = {
        {"", 0, "", -1, false},
        {"PATH:D:\\Music\\Rock/FILE:D:\\Music\\Rock\\a.mp3", 2, "FILE", 0, true},
        {"SQL:BrowseAll/SQL:BrowseArtist/SQL:BrowseArtist|Artist='Band'/FILE:D:\\Music\\x.mp3", 4, "FILE", 2,
         true},
        {"PATH:%2Fm%2FRock/FILE:%2Fm%2FRock%2Fa.mp3", 2, "FILE", 0, true},
        {"XM:/XM:Categories|Rock/XM:Channel|12", 3, "XM", 1, true},
        {"PATH:/m/Rock", 1, "PATH", 0, false},
        {"no colon", 1, "", 0, false},
    };
    for (const Case& c : cases) {
        const auto plan = library::PlanHistoryReplay(c.stored);
        EXPECT_EQ(plan.elements.size(), c.elements) << c.stored;
        EXPECT_EQ(plan.lastKind, c.lastKind) << c.stored;
        EXPECT_EQ(plan.lastStep, c.lastStep) << c.stored;
        EXPECT_EQ(plan.compareTags, c.compareTags) << c.stored;
    }
    // The elements come back decoded, to compare with the rows' own tags.
    const auto plan = library::PlanHistoryReplay("PATH:%2Fm%2FAC%2FDC/FILE:%2Fm%2FAC%2FDC%2Fx.mp3");
    EXPECT_EQ(plan.elements, (Tags{"PATH:/m/AC/DC", "FILE:/m/AC/DC/x.mp3"}));
    EXPECT_TRUE(library::MatchesHistoryElement("  PATH:/m/AC/DC ", plan.elements[0]));
}

// A replay ends at a tag that begins with "SQL:Search" in any letter case, with nothing in front
// of it. Matching a row to an element is stricter about case and ignores spaces around the row's
// text, but not a tab.
TEST(BrowseHistory, RowsThatEndOrMatchAReplay) {
    EXPECT_TRUE(library::EndsHistoryReplay("SQL:Search"));
    EXPECT_TRUE(library::EndsHistoryReplay("sql:searchTitle|Title='x'"));
    EXPECT_FALSE(library::EndsHistoryReplay("SQL:Searc"));
    EXPECT_FALSE(library::EndsHistoryReplay(" SQL:Search"));
    EXPECT_FALSE(library::EndsHistoryReplay("SQL:TextSearch"));

    EXPECT_TRUE(library::MatchesHistoryElement("Rock", "Rock"));
    EXPECT_TRUE(library::MatchesHistoryElement("   ", ""));
    EXPECT_FALSE(library::MatchesHistoryElement("Rock\t", "Rock"));
    EXPECT_FALSE(library::MatchesHistoryElement("rock", "Rock"));
}

// The flag picks the section and the key is the same in both, so writing one history must leave
// the other as it was. Reading before anything is written gives an empty string.
TEST(BrowseHistory, StoredUnderMainOrTheXmSection) {
    testsupport::ProgramFolder folder;
    EXPECT_EQ(library::ReadBrowseHistory(false), "");

    const std::string audio = join({"PATH:/m/AC/DC", "FILE:/m/AC/DC/x.mp3"});
    library::WriteBrowseHistory(false, audio);
    library::WriteBrowseHistory(true, "XM:/XM:Channel|12");
    EXPECT_EQ(library::ReadBrowseHistory(false), audio);
    EXPECT_EQ(library::ReadBrowseHistory(true), "XM:/XM:Channel|12");
    EXPECT_EQ(core::ReadINI(core::settingsFile(), "main", "BrowseHistory", core::iniText).toString(), audio);
    EXPECT_EQ(core::ReadINI(core::settingsFile(), "xmpcr_tuner", "BrowseHistory", core::iniText).toString(),
              "XM:/XM:Channel|12");

    // An empty history is written too.
    library::WriteBrowseHistory(false, "");
    EXPECT_EQ(library::ReadBrowseHistory(false), "");
    EXPECT_NE(folder.read("settings.ini").find("BrowseHistory="), std::string::npos);
}

}  // namespace
