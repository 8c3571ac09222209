/*
 * Checks how a saved play list is turned back into tracks: first the rules that work on text
 * alone, then whole queues read from disk, partly against a real database. Reading gives numbers
 * to lines, drops what cannot be played, and sets resumeLost when a line that should have given
 * rows gave none at or before the start row. The start row counts the tracks that were kept, not
 * the numbers they carry. Query lines need DBStatus to be Ready, so the database tests seed it
 * first and then change the status. The last test reads back what writePlayQueue wrote.
 */
#include <gtest/gtest.h>

#include "MediaTree.h"
#include "core/dbstatus.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "dbaccess/playqueue.h"
#include "dbaccess/queuereader.h"
#include "dbaccess/queuesql.h"
#include "platform/ado/Connection.h"
#include "platform/event/Clock.h"
#include "platform/profile/ListFile.h"

namespace fs = std::filesystem;
using library::QueueLineKind;

// The check has to follow quotes and brackets: a semicolon or comment mark inside them is plain
// text, outside them it refuses the query. One closing semicolon with blanks after it passes, two
// do not. A doubled '' stays inside its string.
TEST(QueueSql, TakesOnlyOneSelectWithNothingAfterIt) {
    // The case with the zero byte gives its length, 42, because a view made from the bare literal
    // would end at that byte and leave an acceptable query.
    const std::pair<std::string_view, bool> cases[] = {
        {"SELECT Path, Artist, Title, MediaType FROM Media WHERE ParentDir='/Rock/' ORDER BY Path", true},
        {"SELECT TOP 25 Path, Artist, Title FROM Media ORDER BY TStamp DESC", true},
        {"select Path from [Media] where Artist='Guns \"N\" Roses' and Title='a;b--c/*d'", true},
        {"SELECT Path FROM Media WHERE Title='It''s';  ", true},
        {"SELECT*FROM Media", true},
        {"SELECT Path FROM Media; DELETE FROM Media", false},
        {"SELECT Path FROM Media WHERE Title='x'; DROP TABLE Media; --'", false},
        {"SELECT Path FROM Media WHERE Title='x'';DROP TABLE Media", false},  // the quote never closes
        {"SELECT Path FROM Media;;", false},
        {"SELECT Path FROM Media -- and more", false},
        {"SELECT /* hidden */ Path FROM Media", false},
        {"SELECT Path FROM [Media", false},
        {"SELECT Path FROM Media\r", false},
        {std::string_view("SELECT Path FROM Media\0; DELETE FROM Media", 42), false},
        {"DELETE FROM Media", false},
        {"WITH x AS (SELECT 1) DELETE FROM Media", false},
        {"SELECTED FROM Media", false},
        {"SELECT", false},
        {"", false},
    };
    // SELECT counts in any letter case but only as a whole word with something after it:
    // "SELECT*FROM" passes, "SELECTED" and a lone "SELECT" do not.
    for (const auto& [sql, ok] : cases) {
        EXPECT_EQ(library::isSingleSelect(sql), ok) << sql;
    }
}

// The reader needs MediaType to tell videos from songs, so a list query that lacks it gets it
// added. Only the first upper-case FROM is used, which leaves a subquery untouched. Without one
// there is no place for the column and the result is nullopt.
TEST(QueueSql, AddsTheMediaTypeColumnBeforeTheFirstFrom) {
    const std::pair<std::string_view, std::optional<std::string>> cases[] = {
        {"SELECT Path, Artist, Title FROM Media WHERE Artist='A'",
         "SELECT Path, Artist, Title, MediaType FROM Media WHERE Artist='A'"},
        {"SELECT Path, MediaType, Title FROM Media", "SELECT Path, MediaType, Title FROM Media"},
        // Exact: "mediatype" is not the column's name as the rule looks for it.
        {"SELECT mediatype FROM Media", "SELECT mediatype, MediaType FROM Media"},
        {"SELECT Path FROM Media WHERE Path IN (SELECT Path FROM Media)",
         "SELECT Path, MediaType FROM Media WHERE Path IN (SELECT Path FROM Media)"},
        {"SELECT Path from Media", std::nullopt},
        {"SELECT 1", std::nullopt},
    };
    for (const auto& [query, expected] : cases) {
        EXPECT_EQ(library::withMediaTypeColumn(query), expected) << query;
    }
}

// The order of the rules matters: "#EXTINF:123,A - B.cda" is Extended although it ends in .cda,
// while "# Road Trip.CDA" is a CD track although it begins like a title.
TEST(QueueReader, ClassifiesEachLineByTheFirstRuleThatFits) {
    // text is the line without its "# " for queries and titles, and the whole line for the other
    // kinds. runnable can be true only for a query, and there only when it is a single SELECT.
    struct Case {
        std::string_view line;
        QueueLineKind kind;
        std::string_view text;
        bool runnable;
    } cases[] = {
        {"#EXTM3U", QueueLineKind::Extended, "#EXTM3U", false},
        {"#EXTINF:123,A - B.cda", QueueLineKind::Extended, "#EXTINF:123,A - B.cda", false},
        {"# SELECT Path FROM Media", QueueLineKind::Query, "SELECT Path FROM Media", true},
        {"# SELECT Path FROM Media; DELETE FROM Media", QueueLineKind::Query,
         "SELECT Path FROM Media; DELETE FROM Media", false},
        {"# select Path FROM Media", QueueLineKind::Title, "select Path FROM Media", false},
        {"#SELECT Path FROM Media", QueueLineKind::Title, "SELECT Path FROM Media", false},
        {"# Road Trip", QueueLineKind::Title, "Road Trip", false},
        {"# Road Trip.CDA", QueueLineKind::CdTrack, "# Road Trip.CDA", false},
        {"/cd/Track03.cda", QueueLineKind::CdTrack, "/cd/Track03.cda", false},
        {"/m/a.mp3", QueueLineKind::Path, "/m/a.mp3", false},
        {"", QueueLineKind::Path, "", false},
    };
    for (const auto& c : cases) {
        // "# SELECT" must match exactly. Lower case, or no blank after the "#", makes the line a
        // title, which is never run.
        const library::QueueLine l = library::classifyQueueLine(c.line);
        EXPECT_EQ(l.kind, c.kind) << c.line;
        EXPECT_EQ(l.text, c.text) << c.line;
        EXPECT_EQ(l.runnable, c.runnable) << c.line;
        EXPECT_EQ(l.line, c.line);
    }
    // CR LF and LF both end a line; the last line end adds no line.
    const auto lines = library::parseQueue("#EXTM3U\r\n/a.mp3\n\r\n/b.mp3");
    // The "\n" ends /a.mp3 and the "\r\n" right after it ends an empty line, which is kept:
    // "#EXTM3U", "/a.mp3", "", "/b.mp3".
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].line, "");
    EXPECT_EQ(lines[3].line, "/b.mp3");
    EXPECT_EQ(library::parseQueue("/a.mp3\r\n").size(), 1u);
}

namespace {

class QueueReaderTest : public ::testing::Test {
protected:
    QueueReaderTest() {
        auto& s = core::settings();
        // No slash at the end, so the relative paths in the database begin with one, as the
        // queries below expect.
        s.MediaDir = media().string();
        s.AudioExt = {"MP3", "CDA"};
        s.VideoExt = {"AVI"};
    }
    // Closes the global recordset and connection while folder still exists.
    ~QueueReaderTest() override {
        library::dbRS().Close();
        library::dbConn().Close();
    }
    fs::path media() const { return folder.path() / "music"; }

    // rel is appended as text and so has to begin with a slash. The full path is returned because
    // that is what a list line holds.
    std::string song(const std::string& rel, const std::string& title, const std::string& artist) const {
        const std::string path = media().string() + rel;
        mediatree::writeFile(path, mediatree::mp3(title, artist, "Rock"));
        return path;
    }

    // A Ready database of /Rock: a.mp3, b.avi (video), c.mp3 (file gone), d.mp3.
    void seedDatabase() {
        // A manual database goes straight to Ready in InitDB, without a pass over the media
        // folder.
        core::settings().manualdb = true;
        library::InitDB(false);
        // An ASSERT leaves the function without a value, which is why this helper returns void.
        ASSERT_EQ(core::settings().DBStatus, core::dbstatus::kReady);
        a = song("/Rock/a.mp3", "Don't", "Band");
        d = song("/Rock/d.mp3", "Last", "Band");
        const std::string c = song("/Rock/c.mp3", "Gone", "Band");
        const std::string b = media().string() + "/Rock/b.avi";
        mediatree::writeFile(b, "RIFF");
        // c.mp3 has to exist while its row is written, since the tag is read from the file. It is
        // removed only afterwards, which leaves a row without a file.
        for (const auto& p : {a, b, c, d}) {
            library::UpdateMediaRecord(p);
        }
        fs::remove(c);
    }

    // Writes the text over the same queue.m3u each time. A read that gives nothing fails the check
    // but still returns an empty queue, so the calling test can go on.
    library::AudioQueue read(const std::string& text, int32_t trackNo = 1) const {
        folder.write("queue.m3u", text);
        auto q = library::readAudioQueue(folder.file("queue.m3u"), trackNo, clock);
        EXPECT_TRUE(q);
        return q.value_or(library::AudioQueue{});
    }

    // Puts number and path side by side, so one comparison shows gaps in the numbering as well as
    // missing tracks.
    static std::vector<std::pair<int32_t, std::string>> numbered(const library::AudioQueue& q) {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& t : q.tracks) {
            out.emplace_back(t.number, t.path);
        }
        return out;
    }

    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    // Paths of the two songs that stay playable; seedDatabase fills them, and they are empty in
    // tests that do not call it.
    std::string a;
    std::string d;
};

}  // namespace

TEST_F(QueueReaderTest, NumbersEveryLineButExtendedOnes) {
    const std::string x = song("/x.mp3", "Title X", "Artist X");
    const std::string y = song("/y.mp3", "Title Y", "");
    const std::string text =
        "#EXTM3U\r\n#EXTINF:1,x\r\n# Road\r\n" + x + "\r\n/gone.mp3\r\n/cd/Track03.cda\r\n" + y + "\r\n";
    const library::AudioQueue q = read(text);
    // The two #EXT lines take no number. "# Road" takes 1, x 2, the missing file 3, the CD track 4
    // and y 5, so the kept tracks have gaps in their numbers.
    EXPECT_EQ(numbered(q),
              (std::vector<std::pair<int32_t, std::string>>{{2, x}, {4, "/cd/Track03.cda"}, {5, y}}));
    ASSERT_EQ(q.tracks.size(), 3u);
    EXPECT_EQ(q.tracks[0].artist, "Artist X");
    EXPECT_EQ(q.tracks[0].title, "Title X");
    // The label uses the number in the queue, 4, and not the 03 in the file name. CD tracks are
    // kept although the test makes no such file.
    EXPECT_EQ(q.tracks[1].artist, "CD Audio Track #4");
    EXPECT_EQ(q.tracks[1].title, "");
    EXPECT_EQ(q.tracks[2].title, "Title Y");

    // The title line and the missing file have numbers of their own; only
    // the missing file, which moved the rows after it, loses the resume of
    // a start row at or after it.
    const std::pair<int32_t, bool> resume[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}};
    for (const auto& [trackNo, lost] : resume) {
        // The start row counts kept tracks: row 1 is x, before the missing file, and row 2 is the
        // CD track behind it. Were it the track's number, 2 would mean x and nothing would be
        // lost.
        EXPECT_EQ(read(text, trackNo).resumeLost, lost) << trackNo;
    }
}

TEST_F(QueueReaderTest, AQueryLineGivesTheListWhileTheDatabaseIsReady) {
    seedDatabase();
    const std::string text =
        "# SELECT Path, Artist, Title FROM Media WHERE ParentDir='/Rock/' ORDER BY Path\r\n" + d + "\r\n";
    const library::AudioQueue q = read(text);
    // The video and the missing file take no number; the line after the query is not read.
    EXPECT_EQ(numbered(q), (std::vector<std::pair<int32_t, std::string>>{{1, a}, {2, d}}));
    ASSERT_EQ(q.tracks.size(), 2u);
    // The title comes from the database, where the apostrophe is stored as a double quote, and is
    // turned back on the way out.
    EXPECT_EQ(q.tracks[0].title, "Don't");
    EXPECT_EQ(q.tracks[0].artist, "Band");
    EXPECT_FALSE(q.resumeLost);
    EXPECT_TRUE(read(text, 2).resumeLost);  // rows skipped where the second track would be

    // Not Ready: the query line is a line that should have given rows.
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    // Here the query line takes number 1 and gives no row, and reading goes on, so d from the next
    // line gets number 2.
    EXPECT_EQ(numbered(read(text)), (std::vector<std::pair<int32_t, std::string>>{{2, d}}));
    EXPECT_TRUE(read(text).resumeLost);
}

TEST_F(QueueReaderTest, RunsNoQueryButOneSelect) {
    seedDatabase();
    // Taken before the queries run and compared at the end, to show that the DELETE behind the
    // semicolon was not carried out.
    const int32_t rows = mediatree::count(folder.path() / "tags.mdb", "SELECT Path FROM Media");
    // logged means the message about a query that is not a single SELECT. The failing ones pass
    // that check and must not produce it; "SELECT Path" has no FROM to put the MediaType column
    // before.
    struct Case {
        std::string query;
        bool logged;
    } cases[] = {
        // Refused and logged.
        {"SELECT Path, Artist, Title FROM Media; DELETE FROM Media", true},
        {"SELECT Path, Artist, Title FROM Media -- x", true},
        // Failing.
        {"SELECT Nothing FROM Media", false},
        {"SELECT Path", false},
        {"SELECT Path, Artist, Title, MediaType FROM Media WHERE Nope(1)", false},
    };
    for (const auto& c : cases) {
        // The log is removed in each round so that a message from the query before cannot satisfy
        // the check.
        fs::remove(folder.path() / "debug.log");
        const std::string text = a + "\r\n# " + c.query + "\r\n" + d + "\r\n";
        const library::AudioQueue q = read(text, 3);
        // Either way the line gives no row and keeps the rows before it;
        // reading goes on.
        EXPECT_EQ(numbered(q), (std::vector<std::pair<int32_t, std::string>>{{1, a}, {3, d}})) << c.query;
        EXPECT_TRUE(q.resumeLost) << c.query;
        // The same text with start row 1 is fine, because the query stands after the first track.
        EXPECT_FALSE(read(text, 1).resumeLost) << c.query;
        const std::string log = folder.read("debug.log");
        EXPECT_EQ(log.find("Play list query skipped, not a single SELECT: " + c.query) != std::string::npos,
                  c.logged)
            << log;
    }
    EXPECT_EQ(mediatree::count(folder.path() / "tags.mdb", "SELECT Path FROM Media"), rows);
}

// A list's query reads the library and nothing else, and costs no more
// than a list of files: what it may not do is refused and logged, and the
// reading goes on as after any query that fails.
TEST_F(QueueReaderTest, AListsQueryStaysWithinItsBounds) {
    seedDatabase();
    // Each of these is one SELECT in form, so the text check lets it through and the refusal comes
    // when it is run. The first would never end by itself, the second asks for a value of a
    // billion bytes, the third calls a function with no use for a list, and the fourth reads the
    // schema instead of the library.
    const std::string refused[] = {
        "SELECT Path, Artist, Title FROM Media WHERE Path IN (WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL "
        "SELECT x + 1 FROM n) SELECT x FROM n)",
        "SELECT Path, Artist, Title, zeroblob(1000000000) AS z FROM Media",
        "SELECT Path, Artist, Title, fts3_tokenizer('simple') AS t FROM Media",
        "SELECT name AS Path, name AS Artist, sql AS Title FROM sqlite_master",
    };
    for (const std::string& query : refused) {
        fs::remove(folder.path() / "debug.log");
        const library::AudioQueue q = read(a + "\r\n# " + query + "\r\n" + d + "\r\n", 1);
        // The refused query still takes number 2, so d keeps the number of its line.
        EXPECT_EQ(numbered(q), (std::vector<std::pair<int32_t, std::string>>{{1, a}, {3, d}})) << query;
        EXPECT_NE(folder.read("debug.log").find("Play list query failed: "), std::string::npos) << query;
    }
}

// Only a line that should have given rows and gave none, before the start
// row or in its place, moves the rows the saved position was counted on.
TEST_F(QueueReaderTest, OnlyALineThatShouldHaveGivenRowsLosesTheResume) {
    seedDatabase();
    const std::string x = song("/x.mp3", "X", "A");
    const std::string y = song("/y.mp3", "Y", "A");
    // The database stores paths relative to the media folder, so its length is cut off the front:
    // what is left is "/x.mp3".
    const std::string notReady =
        "# SELECT Path FROM Media WHERE Path='" + x.substr(media().string().size()) + "'";
    // A blank line is classified as a path, yet it is not a missing file and loses nothing, as the
    // third case shows. Titles and extended lines do no harm either.
    struct Case {
        std::string text;
        int32_t trackNo;
        bool lost;
    } cases[] = {
        {"# Road Trip\r\n" + x + "\r\n" + y, 1, false},
        {"#EXTM3U\r\n#EXTINF:1,x\r\n" + x + "\r\n" + y, 1, false},
        {"# a comment\r\n\r\n" + x + "\r\n# another\r\n" + y, 2, false},
        {"/gone.mp3\r\n" + x + "\r\n" + y, 1, true},
        {"/gone.mp3\r\n" + x + "\r\n" + y, 2, true},
        {x + "\r\n/gone.mp3\r\n" + y, 1, false},
        {x + "\r\n/gone.mp3\r\n" + y, 2, true},
        {x + "\r\n" + y + "\r\n/gone.mp3", 2, false},
        {x + "\r\n# SELECT Nothing FROM Media\r\n" + y, 2, true},
        {x + "\r\n# SELECT Nothing FROM Media\r\n" + y, 1, false},
        {"/cd/Track01.cda\r\n" + x, 2, false},
        // A folder is no track: the player program would leave it out.
        {media().string() + "\r\n" + x, 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.text, c.trackNo).resumeLost, c.lost) << c.text << " @" << c.trackNo;
    }
    // A query while the database is not Ready, before the start row.
    core::settings().DBStatus = core::dbstatus::kRebuilding;
    // The same query line before and after the start row: only in front of it does it move the
    // saved position.
    EXPECT_TRUE(read(notReady + "\r\n" + x, 1).resumeLost);
    EXPECT_FALSE(read(x + "\r\n" + notReady, 1).resumeLost);
}

// A line is split at its first colon, so "99.5:News: 24h" keeps the second one in the label, and
// both parts are trimmed. A comma counts as the decimal point, which gives "1,01.1" two points and
// makes it no number.
TEST(QueueLists, FmPresetsFromMinToMaxFreqBothIncluded) {
    const std::pair<std::string_view, std::optional<std::pair<std::string, std::string>>> lines[] = {
        {"101.1:Rock FM", std::pair<std::string, std::string>{"101.1", "Rock FM"}},
        {"  99.5:News: 24h  ", std::pair<std::string, std::string>{"99.5", "News: 24h"}},
        {"88:", std::pair<std::string, std::string>{"88", ""}},
        {" 88.1 :Blanks ", std::pair<std::string, std::string>{"88.1", "Blanks"}},
        {"101,1:Comma", std::pair<std::string, std::string>{"101,1", "Comma"}},
        {"1,01.1:Two points", std::nullopt},
        {"FM:Label", std::nullopt},
        {":Label", std::nullopt},
        {"101.1 Rock", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, expected] : lines) {
        const auto preset = library::parsePresetLine(line);
        // Both sides must agree on having a value before the block below reads from either.
        ASSERT_EQ(preset.has_value(), expected.has_value()) << line;
        if (preset) {
            EXPECT_EQ(preset->freqText, expected->first) << line;
            EXPECT_EQ(preset->label, expected->second) << line;
        }
    }
    // 87.7 and 107.9 are the limits themselves and stay, 87.6 and 108 fall outside, and "x" is
    // skipped without ending the list.
    const auto presets = library::parsePresets(
        "87.7:Low\r\n87.6:Under\r\n101.1:Mid\r\nx\r\n107.9:High\r\n108:Over\r\n", 87.7, 107.9);
    std::vector<std::string> labels;
    for (const auto& p : presets) {
        labels.push_back(p.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Low", "Mid", "High"}));
    EXPECT_DOUBLE_EQ(presets[0].freq, 87.7);
    // freq is the number used for the range check, while freqText keeps the comma as it was
    // written.
    EXPECT_DOUBLE_EQ(library::parsePresetLine("101,1:Comma")->freq, 101.1);
}

// Channels run from 0 to 255. A fraction is cut off, so 12.5 gives 12, and numbers too large for
// the type, or even for a double like 1e400, are refused and not wrapped round.
TEST(QueueLists, XmChannelListsKeepTheTablesNumbers) {
    const std::pair<std::string_view, std::optional<int16_t>> lines[] = {
        {"12", int16_t{12}},     {" 7 ", int16_t{7}},    {"0", int16_t{0}},    {"255", int16_t{255}},
        {"12.5", int16_t{12}},   {"256", std::nullopt},  {"-1", std::nullopt}, {"99999999", std::nullopt},
        {"1e400", std::nullopt}, {"ch 5", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [line, expected] : lines) {
        EXPECT_EQ(library::parseXmChannelLine(line), expected) << line;
    }
    // The order of the list is kept, not sorted, and the heading and 300 are dropped without a
    // gap.
    EXPECT_EQ(library::parseXmChannels("# Favourites\r\n20\r\n300\r\n5\n"), (std::vector<int16_t>{20, 5}));
}

TEST_F(QueueReaderTest, VideoKeepsTheLinesThatNameFiles) {
    const std::string v1 = song("/v1.avi", "", "");
    const std::string v2 = song("/v2.avi", "", "");
    const std::string v4 = song("/v4.avi", "", "");
    folder.write("dx_video.m3u", v1 + "\r\n" + v2 + "\r\n/gone.avi\r\n# x\r\n" + v4 + "\r\n");
    // In the kept list position 3 is v4, which moved up when /gone.avi fell out. Position 4 is
    // past the three files and is not reported, unlike row 4 of the three audio tracks in the
    // numbering test.
    const std::pair<int32_t, bool> cases[] = {{1, false}, {3, true}, {4, false}};
    for (const auto& [listpos, lost] : cases) {
        auto q = library::readVideoQueue(folder.file("dx_video.m3u"), listpos);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->files, (std::vector<std::string>{v1, v2, v4}));
        EXPECT_EQ(q->resumeLost, lost) << listpos;
    }
}

// A queue from anywhere is read up to the list bounds, and the cut logged.
TEST_F(QueueReaderTest, AQueuePastTheListBoundsIsCut) {
    // CD tracks need no file on disk, so the list can be filled to the bound with text alone.
    std::string tracks;
    for (size_t i = 0; i < profile::kMaxListEntries; ++i) {
        tracks += "/cd/Track01.cda\r\n";
    }
    // The number is written out here and has to change together with profile::kMaxListEntries.
    const std::string cutAt = "Play list cut at 100000 entries: " + folder.file("queue.m3u");
    // Title lines cost nothing and do not count.
    EXPECT_EQ(read("# Road\r\n" + tracks).tracks.size(), profile::kMaxListEntries);
    // Exactly at the bound nothing is cut, so nothing has been logged and the file does not exist.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "debug.log"));
    const library::AudioQueue q = read(tracks + "/cd/Track02.cda\r\n");
    EXPECT_EQ(q.tracks.size(), profile::kMaxListEntries);
    // The extra line has another name, which shows that it was the last entry that went and not an
    // earlier one.
    EXPECT_EQ(q.tracks.back().path, "/cd/Track01.cda");
    EXPECT_NE(folder.read("debug.log").find(cutAt), std::string::npos);

    // Removed so that the message found next can come only from the video queue.
    fs::remove(folder.path() / "debug.log");
    folder.write("dx_video.m3u", tracks + "/last.avi\r\n");
    ASSERT_TRUE(library::readVideoQueue(folder.file("dx_video.m3u"), 1));
    EXPECT_NE(
        folder.read("debug.log").find("Play list cut at 100000 entries: " + folder.file("dx_video.m3u")),
        std::string::npos);

    // Past the byte bound the rest is not read; a line cut in two is dropped.
    fs::remove(folder.path() / "debug.log");
    // The title line alone is as long as the byte bound, so the bound falls inside it. That line
    // is dropped and the track behind it is never reached, which leaves number 1 alone.
    const std::string big = "/cd/Track01.cda\r\n# " + std::string(profile::kMaxListFileBytes, 'x') + "\r\n";
    EXPECT_EQ(numbered(read(big + "/cd/Track03.cda\r\n")),
              (std::vector<std::pair<int32_t, std::string>>{{1, "/cd/Track01.cda"}}));
    EXPECT_NE(folder.read("debug.log").find("Play list cut at 16777216 bytes: " + folder.file("queue.m3u")),
              std::string::npos);
}

TEST_F(QueueReaderTest, AMissingQueueIsNoQueue) {
    // No value at all, which a caller can tell from a queue that exists and is empty. A folder
    // given as the file, below, counts as missing too.
    EXPECT_FALSE(library::readAudioQueue(folder.file("dx_audio.m3u"), 1, clock));
    EXPECT_FALSE(library::readVideoQueue(folder.file("dx_video.m3u"), 1));
    EXPECT_FALSE(library::readAudioQueue(folder.path().string(), 1, clock));
}

TEST_F(QueueReaderTest, ReadsBackWhatTheLibraryWrote) {
    const std::vector<std::string> rows = {
        "PATH:" + media().string(), "FILE:" + song("/1.mp3", "One", "A"), "PATH:" + media().string() + "/Sub",
        "FILE:" + song("/2.mp3", "Two", "A"), "FILE:" + song("/3.mp3", "Three", "A")};
    // Row 3 is selected. Only the FILE rows are queued, so it is the second of three and
    // startPosition is 2.
    const library::PlayQueue written = library::buildPlayQueue(
        library::QueueKind::Audio, [&](int32_t i) { return rows.at(static_cast<size_t>(i)); },
        static_cast<int32_t>(rows.size()), 3, "");
    // writePlayQueue returns an error when it fails, so false means that the file was written.
    ASSERT_FALSE(library::writePlayQueue(written));
    auto q = library::readAudioQueue(library::queueFilePath(library::QueueKind::Audio), written.startPosition,
                                     clock);
    ASSERT_TRUE(q);
    std::vector<std::string> paths;
    for (const auto& t : q->tracks) {
        paths.push_back(t.path);
    }
    EXPECT_EQ(paths, written.paths);
    // startPosition counts from 1 and the vector from 0, so 2 becomes index 1, the track /2.mp3.
    // substr(5) takes the "FILE:" off the row.
    EXPECT_EQ(q->tracks.at(static_cast<size_t>(written.startPosition - 1)).path, rows[3].substr(5));
    EXPECT_FALSE(q->resumeLost);
}
