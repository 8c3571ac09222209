/*
 * Runs whole database passes over a real media folder and compares the events sent to the client
 * and the rows left in the file. The fixture makes an empty template, a working copy of it and
 * three media files; pass() starts an update and drives the event loop on a manual clock, so
 * nothing waits in real time. The recorder turns each callback into a line of text and then calls
 * an optional hook, through which a test plays the client: it swaps the file, answers, fails or
 * goes away. An update of a filled database sends UnhookDB and waits for RehookDB before it
 * writes.
 */
#include <gtest/gtest.h>

#include "MediaTree.h"
#include "mediadb/clsDB.h"
#include "platform/ado/DatabaseFile.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Locale.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The client's side, recording every event in order.
struct Recorder : mediadb::clsDBEvents {
    // Each callback adds its line before it calls a hook, so an event that the hook itself causes
    // comes after the one being handled.
    std::vector<std::string> events;
    std::function<void()> onUnhook;
    std::function<void(int32_t status)> onStatus;
    std::function<void(int16_t id, int32_t i, const std::string& msg)> onProgress;
    // Returned by connected(); a hook sets it to false to play a client that has gone away.
    bool alive = true;

    void DBError(const std::string& m1, const std::string& m2, int32_t m3, bool dontExit) override {
        events.push_back("DBError " + m1 + " | " + m2 + " | " + std::to_string(m3) +
                         (dontExit ? " | true" : " | false"));
    }
    void StatusChanged(int32_t s) override {
        events.push_back("Status " + std::to_string(s));
        if (onStatus) {
            onStatus(s);
        }
    }
    void ShowProgress(int32_t i, int16_t id, int32_t max, const std::string& msg) override {
        // The message of a row's progress is left out of the line, since it names the file and the
        // order of files is not fixed. Hooks still get it.
        if (id == 4) {
            events.push_back("Progress 4 " + std::to_string(i) + "/" + std::to_string(max));
        } else {
            // The maximum is shown for id 3 alone, where the pass announces how far the row count
            // may go.
            events.push_back("Progress " + std::to_string(id) + (msg.empty() ? "" : " " + msg) +
                             (id == 3 ? " max " + std::to_string(max) : ""));
        }
        if (onProgress) {
            onProgress(id, i, msg);
        }
    }
    void UnhookDB() override {
        events.push_back("UnhookDB");
        if (onUnhook) {
            onUnhook();
        }
    }
    bool connected() const override { return alive; }
};

// Each test gets a fresh fixture, and so its own folder, database, clock and updater.
class PassTest : public ::testing::Test {
protected:
    PassTest() {
        // The working copy is taken before any pass, so the template stays empty and swapFile()
        // can start over from it.
        mediadb::CreateMediaDatabase(templateFile());
        fs::copy_file(templateFile(), db());
        mediatree::writeFile(media() / "a.mp3", mediatree::mp3("Alpha", "Band", "Rock"));
        mediatree::writeFile(media() / "Rock" / "b.mp3", mediatree::mp3("Beta", "Band", ""));
        // A file without tags, whose apostrophe shows where a text is fixed up and where it is
        // kept.
        mediatree::writeFile(media() / "Rock" / "Don't Stop.avi", "video");
        obj.ShowAllStatusEvents(true);
    }

    fs::path templateFile() const { return dir.path() / "tags_empty.mdb"; }
    fs::path db() const { return dir.path() / "tags.mdb"; }
    fs::path media() const { return dir.path() / "music"; }

    // An empty mediaDir stands for the fixture's own folder. The lists of extensions are in
    // capitals, as GetMediaType() compares them.
    void pass(int32_t status, int32_t priority = 3, std::string mediaDir = {}) {
        // Cleared here so that the expected events are those of one pass.
        recorder.events.clear();
        obj.UpdateDB(db().string(), mediaDir.empty() ? media().string() : mediaDir, status, priority,
                     std::vector<std::string>{"MP3", "OGG"}, std::vector<std::string>{"AVI"});
        // The pass runs on the loop, so manual time must move on before the events and rows can be
        // checked.
        loop.advance(100ms);
    }

    // What the front end does inside UnhookDB: replace the file with the template.
    void swapFile() {
        ado::deleteDatabaseFile(db());
        ado::copyDatabaseFile(templateFile(), db());
    }

    // Counts through a new connection, so it sees what is committed in the file that now has the
    // name, also after a swap.
    int32_t rows() { return mediatree::count(db(), "SELECT RecID FROM Media"); }

    runtime::ScopedLocale locale{runtime::LocaleInfo::usEnglish()};
    testsupport::TempDir dir;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    Recorder recorder;
    // Declared last because it is built from the loop and the recorder; it is also destroyed
    // before them.
    mediadb::clsDB obj{loop, recorder};
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(PassTest, RebuildFromCheckPointFillsWithoutHandshake) {
    pass(1, 1);
    // The database is still empty, so the rows go straight into the file and no UnhookDB appears.
    // Priority 1 gives the text about a foreground rebuild.
    EXPECT_EQ(recorder.events, (Events{"Status 3", "Progress 1", "Progress 2 adding 3 records",
                                       "Progress 10 db foreground rebuild initiated", "Progress 3 max 3",
                                       "Progress 4 1/3", "Progress 4 2/3", "Progress 4 3/3",
                                       "Progress 10 db pass complete", "Status 4", "Progress 7"}));
    ado::Connection c;
    c.Open(mediatree::connection(db()));
    ado::Recordset rs;
    // The inner join drops a row whose genre is missing, so a count of 3 also proves that each row
    // has a valid GenreID. Sorting by title gives Alpha, Beta, Don"t Stop.
    rs.Open(
        "SELECT Media.*, Genres.Description FROM Media INNER JOIN Genres ON Genres.GenreID = Media.GenreID "
        "ORDER BY Title",
        c);
    ASSERT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(rs.Fields("Path").toString(), "/a.mp3");
    EXPECT_EQ(rs.Fields("ParentDir").toString(), "/");
    EXPECT_EQ(rs.Fields("Title").toString(), "Alpha");
    EXPECT_EQ(rs.Fields("Artist").toString(), "Band");
    EXPECT_EQ(rs.Fields("Album").toString(), "LP");
    EXPECT_EQ(rs.Fields("Track").toLong(), 1);
    EXPECT_EQ(rs.Fields("Description").toString(), "Rock");
    EXPECT_EQ(rs.Fields("TStamp").toDate(), runtime::Date::fromParts(2005, 7, 4, 13, 5, 9));
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("Path").toString(), "/Rock/b.mp3");
    // A tagged file with an empty genre gets this text; the video, which has no tag, gets
    // "(Empty)" below.
    EXPECT_EQ(rs.Fields("Description").toString(), "(Unknown Genre)");
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("Path").toString(), "/Rock/Don't Stop.avi");
    EXPECT_EQ(rs.Fields("ParentDir").toString(), "/Rock/");
    // Without a tag the title comes from the file name, and its apostrophe becomes a double quote;
    // the path above keeps the apostrophe.
    EXPECT_EQ(rs.Fields("Title").toString(), "Don\"t Stop");
    EXPECT_EQ(rs.Fields("Artist").toString(), "");
    EXPECT_EQ(rs.Fields("Description").toString(), "(Empty)");
    EXPECT_EQ(rs.Fields("MediaType").toLong(), 2);
    EXPECT_FALSE(obj.passRunning());
}

TEST_F(PassTest, AnEventTheClientFailsOnIsLoggedAndThePassGoesOn) {
    // Status 3 is the first event of the pass, so the handler fails before any row is written, and
    // all three rows must still follow.
    recorder.onStatus = [](int32_t status) {
        if (status == 3) {
            throw runtime::Error(runtime::err::kAutomationError, "the client fell over");
        }
    };
    testing::internal::CaptureStderr();
    pass(1, 1);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(recorder.events.back(), "Progress 7");
    EXPECT_EQ(rows(), 3);
    EXPECT_NE(logged.find("vaskorune: an event was dropped: the client fell over\n"), std::string::npos)
        << logged;
}

TEST_F(PassTest, PathsAreStoredAsTheFileSystemNamesThem) {
    // Names that differ in letter case only, a double quote, and a folder
    // whose name begins with a blank (a relative path then begins with it).
    mediatree::writeFile(media() / "Song.mp3", mediatree::mp3("Upper", "Band", "Rock"));
    // Needs a file system that tells letter case apart; elsewhere this would overwrite Song.mp3
    // and leave 6 rows instead of 7.
    mediatree::writeFile(media() / "song.mp3", mediatree::mp3("Lower", "Band", "Rock"));
    mediatree::writeFile(media() / "12\" Mix.mp3", mediatree::mp3("Mix", "Band", "Rock"));
    mediatree::writeFile(media() / " Live" / "x.mp3", mediatree::mp3("Live", "Band", "Rock"));
    // With the closing slash on the folder, the stored paths have no leading one, and files at the
    // top have an empty ParentDir.
    pass(1, 3, media().string() + "/");
    ASSERT_EQ(recorder.events.back(), "Progress 7");
    ado::Connection c;
    c.Open(mediatree::connection(db()));
    struct Case {
        const char* path;
        const char* parentDir;
        const char* title;
    } cases[] = {
        {"Song.mp3", "", "Upper"},
        {"song.mp3", "", "Lower"},
        {"12\" Mix.mp3", "", "Mix"},
        {" Live/x.mp3", " Live/", "Live"},
        {"Rock/Don't Stop.avi", "Rock/", "Don\"t Stop"},  // the title keeps its fix-up
    };
    for (const auto& k : cases) {
        ado::Recordset rs;
        // The path is bound as a parameter, so its quotes need no escaping. Exactly one row for
        // Song.mp3 shows that paths compare with letter case.
        rs.Open("SELECT Title, ParentDir FROM Media WHERE Path=?", c, ado::adOpenDynamic, {k.path});
        ASSERT_EQ(rs.RecordCount(), 1) << k.path;
        EXPECT_EQ(rs.Fields("Title").toString(), k.title);
        EXPECT_EQ(rs.Fields("ParentDir").toString(), k.parentDir);
    }
    EXPECT_EQ(rows(), 7);
    // Tag texts still compare without regard to letter case.
    EXPECT_EQ(mediatree::count(db(), "SELECT RecID FROM Media WHERE Title='UPPER'"), 1);
}

TEST_F(PassTest, NothingChangedAndQuietEvents) {
    pass(1);
    pass(4);
    EXPECT_EQ(recorder.events,
              (Events{"Status 3", "Progress 1", "Progress 10 db pass complete", "Status 4", "Progress 7"}));
    // Another file of the same count: nothing is noticed.
    fs::remove(media() / "a.mp3");
    mediatree::writeFile(media() / "z.mp3", mediatree::mp3("Zed", "Band", "Rock"));
    obj.ShowAllStatusEvents(false);
    EXPECT_FALSE(obj.ShowAllStatusEvents());
    pass(4);
    // The quiet mode leaves out Progress 1 and 7 but keeps the status events and Progress 10.
    // Alpha's row stays although its file is gone, because 3 files still match 3 rows.
    EXPECT_EQ(recorder.events, (Events{"Status 3", "Progress 10 db pass complete", "Status 4"}));
    EXPECT_EQ(mediatree::count(db(), "SELECT RecID FROM Media WHERE Title='Alpha'"), 1);
}

TEST_F(PassTest, UpdateReplacesTheFileThroughTheHandshake) {
    pass(1);
    mediatree::writeFile(media() / "new.mp3", mediatree::mp3("New", "Band", "Pop"));
    // RehookDB answered from inside the UnhookDB handler ends the wait at once.
    recorder.onUnhook = [&] {
        EXPECT_TRUE(obj.passRunning());
        swapFile();
        obj.RehookDB();
    };
    pass(4, 0);
    // The maximum of 7 equals the 3 old rows plus the 4 files found. After the swap the file is
    // empty and only the 4 files are added, so the count ends at 4/7.
    EXPECT_EQ(recorder.events,
              (Events{"Status 3", "Progress 1", "Progress 2 updating 4 records",
                      "Progress 10 db background update initiated", "UnhookDB", "Progress 3 max 7",
                      "Progress 4 1/7", "Progress 4 2/7", "Progress 4 3/7", "Progress 4 4/7",
                      "Progress 10 db pass complete", "Status 4", "Progress 7"}));
    EXPECT_EQ(rows(), 4);

    // A second pass of the same server waits for a second RehookDB, here
    // given after the handler has returned, as the front end's timer does.
    mediatree::writeFile(media() / "newer.mp3", mediatree::mp3("Newer", "Band", "Pop"));
    recorder.onUnhook = [&] {
        swapFile();
        // Posted to the loop, the answer arrives after UnhookDB has returned, so the pass must
        // really wait for it. The answer of the first pass must not count for this one.
        loop.post([&] { obj.RehookDB(); });
    };
    pass(2, 2);
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "UnhookDB"), 1);
    EXPECT_EQ(recorder.events.back(), "Progress 7");
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [](auto& e) { return e.find("initiated") != std::string::npos; }),
              0);  // priority 2 has no start text
    EXPECT_EQ(rows(), 5);
}

// The artist list skips through its index only where the planner has
// statistics; a filled database carries them, also after an update that
// started over from the template, which has none.
TEST_F(PassTest, AFilledDatabaseCarriesThePlannersStatistics) {
    // SQLite's ANALYZE fills sqlite_stat1 with a row for an index, so a count of 1 means that
    // MediaArtist has been analysed.
    const std::string artistIndexStats = "SELECT stat FROM sqlite_stat1 WHERE idx='MediaArtist'";
    pass(1, 1);
    EXPECT_EQ(mediatree::count(db(), artistIndexStats), 1);
    mediatree::writeFile(media() / "new.mp3", mediatree::mp3("New", "Band", "Pop"));
    recorder.onUnhook = [&] {
        swapFile();
        obj.RehookDB();
    };
    pass(4, 0);
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(mediatree::count(db(), artistIndexStats), 1);
}

TEST_F(PassTest, HandshakeEndsWhenTheClientIsSilentOrGone) {
    pass(1);
    mediatree::writeFile(media() / "new.mp3", mediatree::mp3("New", "Band", "Pop"));
    obj.setHandshakeTimeout(std::chrono::minutes(10));
    // Moving the clock 11 minutes inside the handler passes the limit of 10 without a real wait.
    recorder.onUnhook = [&] { clock.advance(std::chrono::minutes(11)); };  // never answers
    pass(2);
    ASSERT_EQ(recorder.events.size(), 6u);
    // Finding the text at position 0 makes this a test of the beginning alone. No SQL text follows
    // last_sql= because the pass stopped before its first insert.
    EXPECT_EQ(recorder.events[5].rfind(
                  "DBError An error occured in modDB.UpdateDBMain last_sql= section: 6 | The front "
                  "end did not answer UnhookDB in time",
                  0),
              0u)
        << recorder.events[5];
    EXPECT_NE(recorder.events.back(), "Status 4");
    EXPECT_EQ(rows(), 3);  // untouched
    EXPECT_FALSE(obj.passRunning());

    // A client that is gone ends the wait without a DBError, so UnhookDB stays the last event and
    // the old rows remain.
    recorder.onUnhook = [&] { recorder.alive = false; };
    pass(2);
    EXPECT_EQ(recorder.events.back(), "UnhookDB");
    EXPECT_EQ(rows(), 3);
}

TEST_F(PassTest, UpdateDBWhileAPassRunsIsRefused) {
    recorder.onStatus = [&](int32_t s) {
        if (s == 3) {
            // Called from inside the running pass. The refusal is reported at once, right after
            // Status 3, and the pass goes on with its own database and folder, as the 3 rows show.
            obj.UpdateDB("/elsewhere/tags.mdb", "/elsewhere", 1, 1, std::vector<std::string>{"MP3"},
                         std::vector<std::string>{});
        }
    };
    pass(1);
    ASSERT_GE(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1],
              "DBError An error occured in modDB.UpdateDB   | A database pass is already running | 5 | true");
    EXPECT_EQ(recorder.events.back(), "Progress 7");
    EXPECT_EQ(rows(), 3);
    recorder.onStatus = nullptr;
    loop.advance(1s);  // nothing armed by the refused call
    EXPECT_EQ(recorder.events.back(), "Progress 7");
}

TEST_F(PassTest, MissingOrUnmountedMediaFolderChangesNothing) {
    pass(1);
    obj.ShowAllStatusEvents(false);
    pass(4, 3, (dir.path() / "gone").string());
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events[0], "Status 3");
    EXPECT_NE(recorder.events[1].find("section: 4 | The media folder"), std::string::npos)
        << recorder.events[1];
    // After a folder error the closing status is the one given to pass(): 4 here, and 2 for the
    // empty folder below.
    EXPECT_EQ(recorder.events[2], "Status 4");
    EXPECT_EQ(rows(), 3);

    fs::create_directory(dir.path() / "mnt");
    // The folder exists but is empty while the database has 3 rows; this is taken as a folder not
    // mounted, not as 3 deleted files.
    pass(2, 3, (dir.path() / "mnt").string());
    EXPECT_EQ(recorder.events.back(), "Status 2");
    EXPECT_EQ(rows(), 3);

    // An empty folder and an empty database agree: nothing to report.
    swapFile();
    // With 0 files and 0 rows the pass ends normally, so the last status is 4 although 1 was
    // given.
    pass(1, 3, (dir.path() / "mnt").string());
    EXPECT_EQ(recorder.events, (Events{"Status 3", "Progress 10 db pass complete", "Status 4"}));
}

TEST_F(PassTest, TrackColumnIsAddedWhenMissing) {
    ado::deleteDatabaseFile(db());
    // SQLite takes a file of no bytes as a new, empty database, so the tables can be made by hand
    // without the Track column.
    std::ofstream(db()).close();
    {
        ado::Connection c;
        c.Open(mediatree::connection(db()));
        c.Execute(
            "CREATE TABLE Media (RecID INTEGER PRIMARY KEY, Path TEXT, TStamp DATETIME, Title TEXT, Artist "
            "TEXT, GenreID SMALLINT, Album TEXT, MediaType INTEGER, ParentDir TEXT)");
        c.Execute("CREATE TABLE Genres (GenreID INTEGER PRIMARY KEY, Description TEXT)");
    }
    pass(1);
    EXPECT_EQ(recorder.events.back(), "Progress 7");
    // The two MP3 files carry track 1 in their tags; the video has none.
    EXPECT_EQ(mediatree::count(db(), "SELECT RecID FROM Media WHERE Track=1"), 2);
}

TEST_F(PassTest, ErrorReportNamesTheSectionAndTheLastInsert) {
    for (int i = 0; i < 12; ++i) {
        mediatree::writeFile(media() / "many" / ("t" + std::to_string(i) + ".mp3"),
                             mediatree::mp3("T", "A", "G"));
    }
    std::string ninth;
    recorder.onProgress = [&](int16_t id, int32_t i, const std::string& msg) {
        if (id == 4 && i == 9) {
            ninth = msg;
        }
        // By the event of row 10, row 9 is inserted and row 10 is not, so dropping Genres makes
        // the genre lookup of row 10 fail while the last insert on record is that of row 9.
        if (id == 4 && i == 10) {
            ado::Connection other;
            other.Open(mediatree::connection(db()));
            other.Execute("DROP TABLE Genres");
        }
    };
    pass(1);
    ASSERT_FALSE(ninth.empty());
    const std::string& report = recorder.events.back();
    // The comparison stops after the time stamp: which file comes ninth is not fixed, so the title
    // and the rest may differ.
    EXPECT_EQ(report.rfind(
                  "DBError An error occured in modDB.UpdateDBMain last_sql=INSERT INTO Media(Path, TStamp, "
                  "Title, Artist, GenreID, Album, MediaType, ParentDir, Track) VALUES('" +
                      ninth + "','7/4/2005 13:5:9',",
                  0),
              0u)
        << report;
    EXPECT_NE(report.find(" section: 8a | no such table: Genres | -2147467259 | true"), std::string::npos)
        << report;
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "Status 4"), 0);
    // The 9 rows written before the error stay in the file; they are not rolled back.
    EXPECT_EQ(rows(), 9);
}

TEST_F(PassTest, TheClientMayWriteWhileItHandlesAnEvent) {
    // The pass commits its open group of rows before an event: the client's
    // write would otherwise wait for a lock held by a pass that waits for it.
    recorder.onProgress = [&](int16_t id, int32_t i, const std::string&) {
        // The write goes through a second connection in the middle of the fill, and both the pass
        // and the new genre must come through.
        if (id == 4 && i == 3) {
            ado::Connection other;
            other.Open(mediatree::connection(db()));
            other.Execute("INSERT INTO Genres(Description) VALUES('Front end')");
        }
    };
    pass(1);
    EXPECT_EQ(recorder.events.back(), "Progress 7");
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(mediatree::count(db(), "SELECT GenreID FROM Genres WHERE Description='Front end'"), 1);
}

TEST_F(PassTest, ErrHNegatesItsLastArgument) {
    // Without the fourth argument the client gets true, the same as when false is passed.
    obj.ErrH("a", "b", 7);
    obj.ErrH("a", "b", 7, true);
    obj.ErrH("a", "b", 7, false);
    EXPECT_EQ(recorder.events,
              (Events{"DBError a | b | 7 | true", "DBError a | b | 7 | false", "DBError a | b | 7 | true"}));
}
