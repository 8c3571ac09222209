/*
 * Drives a player's add-to-favourites action and its shuffle toggle, then checks what reaches the
 * disk, the list, the log and the screen. Rows set up by the fixture feed AddToFavorites, called
 * directly, through the button's click or through AddFavKBIR, and the list file is read back byte
 * for byte. The media type decides which file is written. The notice is up only while the call
 * runs, so a timer on the fixture's event loop samples Label1 from inside the call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ControlsSupport.h"
#include "core/ini.h"
#include "playerlink/protocol.h"

namespace {

using testsupport::commandCount;
using testsupport::PlayerFixture;
using namespace std::chrono_literals;

// Starts the player, then sets the media type and fills four rows. Row 1 is the one an add picks
// up, hence "Artist 1 - Title 1" and song1.mp3 below. The recorded commands are cleared last, so
// counts cover only what a test itself causes.
struct FavoritesPlayer : PlayerFixture {
    explicit FavoritesPlayer(int32_t mode = shell::mediatype::kPlayerProgram) {
        start();
        player->MediaType = mode;
        testsupport::fillRows(*this, 4, 1);
        dxamp.clear();
    }
    std::string file(const std::string& name) const {
        return std::filesystem::exists(f.folder.path() / name) ? f.folder.read(name) : "<none>";
    }
    // Label1 as it reads half-way through the notice's second.
    std::string noticeDuring(const std::function<void()>& act) {
        // This text survives if act() never lets the loop reach 500 ms, so a test can tell "no
        // notice and no waiting" from an empty caption.
        std::string seen = "<not looked>";
        event::Timer look(f.loop, [&] { seen = player->Label1.caption(); });
        look.setInterval(500);
        look.setEnabled(true);
        act();
        look.setEnabled(false);
        return seen;
    }
};

// Each media type has its own file and line form: the full path in favorites.m3u, the row's file
// name in favorites.xcl, and "frequency:frequency MHz" in presets.lst. Each block also repeats an
// add to show that a listed entry is not written twice.
TEST(Playmp3Favorites, EachSourceAppendsItsLineOnceWithCrLf) {
    {
        FavoritesPlayer p;
        const std::string song = (p.media() / "song1.mp3").string();
        EXPECT_EQ(p.noticeDuring([&] { p.player->AddToFavorites(); }), "ADDING: Artist 1 - Title 1");
        EXPECT_EQ(p.file("favorites.m3u"), song + "\r\n");
        // The same path in other letter case is already there.
        p.player->UCListBox.RplFilenameListItem(1, (p.media() / "SONG1.MP3").string());
        p.player->AddToFavorites();
        p.player->UCListBox.SelectItem(2);
        p.player->AddToFavorites();
        // Three adds leave two lines, because the second differed from the first only in letter
        // case.
        EXPECT_EQ(p.file("favorites.m3u"), song + "\r\n" + (p.media() / "song2.mp3").string() + "\r\n");
        // The key dispatcher drops keys while IsBusy is set, so the flag must be down again after
        // an add.
        EXPECT_FALSE(core::settings().IsBusy);
        EXPECT_EQ(p.player->Label1.caption().find("ADDING"), std::string::npos);
    }
    {
        FavoritesPlayer p(shell::mediatype::kXmRadio);
        p.player->UCListBox.RplFilenameListItem(1, "25");
        p.player->AddToFavorites();
        p.player->AddToFavorites();
        EXPECT_EQ(p.file("favorites.xcl"), "25\r\n");
    }
    {
        FavoritesPlayer p(shell::mediatype::kFmRadio);
        p.f.folder.write("presets.lst", "88.1:88.1 MHz\r\n");
        // The FM entry is built from Freq, not from the selected row.
        p.player->Freq = 101.5;
        p.player->AddToFavorites();
        EXPECT_EQ(p.file("presets.lst"), "88.1:88.1 MHz\r\n101.5:101.5 MHz\r\n");
        auto& list = p.player->UCListBox;
        // The four filled rows plus the new station give five, so the station sits at index 4. The
        // line already in presets.lst was never loaded into this list and does not count.
        ASSERT_EQ(list.ilistCount, 5);
        // The new row's text has no space before MHz, while the line written to the file has one.
        EXPECT_EQ(list.GetArtistListusercontrol(4), "101.5MHz");
        EXPECT_EQ(list.GetFileNameListusercontrol(4), "101.5");
        EXPECT_EQ(p.player->ilistSel, 4);
        EXPECT_EQ(list.selectedItem(), 4);
        p.player->AddToFavorites();  // listed now: nothing more
        EXPECT_EQ(list.ilistCount, 5);
        EXPECT_EQ(p.file("presets.lst"), "88.1:88.1 MHz\r\n101.5:101.5 MHz\r\n");
    }
}

TEST(Playmp3Favorites, AFileWithoutItsLastLineBreakStillGetsTheEntryOnALineOfItsOwn) {
    // The stored text ends without CR LF, so the add has to supply the missing break first;
    // otherwise the two paths would run together into one entry.
    FavoritesPlayer p;
    p.f.folder.write("favorites.m3u", "/music/a.mp3");
    p.player->AddToFavorites();
    EXPECT_EQ(p.file("favorites.m3u"), "/music/a.mp3\r\n" + (p.media() / "song1.mp3").string() + "\r\n");
}

// Each add replaces its file whole under the writers' lock, never writing
// into it, so a power cut leaves the old list or the new one; no temporary
// stays beside it.
TEST(Playmp3Favorites, AnAddReplacesTheFileWhole) {
    // "had" is the list before the add, and it must survive unchanged at the front of the new
    // file.
    struct Case {
        int32_t mode;
        const char* name;
        std::string had;
    };
    for (const Case& c : {Case{shell::mediatype::kPlayerProgram, "favorites.m3u", "/music/a.mp3\r\n"},
                          Case{shell::mediatype::kXmRadio, "favorites.xcl", "7\r\n"},
                          Case{shell::mediatype::kFmRadio, "presets.lst", "88.1:88.1 MHz\r\n"}}) {
        FavoritesPlayer p(c.mode);
        p.f.folder.write(c.name, c.had);
        p.player->UCListBox.RplFilenameListItem(
            1, c.mode == shell::mediatype::kXmRadio ? "25" : (p.media() / "song1.mp3").string());
        // Used by the FM case alone; the other two take their entry from row 1, set just above.
        p.player->Freq = 101.5;
        const std::filesystem::path file = p.f.folder.path() / c.name;
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        p.player->AddToFavorites();
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // Writing or appending in place would keep the inode number. A new file renamed over the
        // old one brings its own, so a changed number shows the replacement.
        EXPECT_NE(after.st_ino, before.st_ino) << c.name;
        EXPECT_GT(p.file(c.name).size(), c.had.size()) << c.name;
        // rfind with position 0 matches only at the start, so this is a "begins with" test for the
        // old content.
        EXPECT_EQ(p.file(c.name).rfind(c.had, 0), 0u) << c.name;
        for (const auto& entry : std::filesystem::directory_iterator(p.f.folder.path())) {
            // Looks for leftovers named with a dot followed by the list's name, such as
            // ".favorites.m3u" plus a suffix. A change to how the temporary is named has to be
            // followed here.
            EXPECT_NE(entry.path().filename().string().rfind("." + std::string(c.name), 0), 0u)
                << entry.path();
        }
    }
}

// A name holding a line break would split into two entries, the second
// perhaps read as a "#" line: it is not added, and the log says why.
TEST(Playmp3Favorites, ANameWithALineBreakIsNotAdded) {
    FavoritesPlayer p;
    const std::string odd = (p.media() / "x\n# SELECT 1.mp3").string();
    p.player->UCListBox.RplFilenameListItem(1, odd);
    p.player->AddToFavorites();
    EXPECT_EQ(p.file("favorites.m3u"), "<none>");
    // The log shows the break as a backslash and an "n", so the message stays on one log line; the
    // doubled backslash below spells that out.
    EXPECT_NE(p.log().find("A file name with a line break is left out of " + core::appFile("favorites.m3u") +
                           ": " + (p.media() / "x\\n# SELECT 1.mp3").string()),
              std::string::npos)
        << p.log();
    EXPECT_FALSE(core::settings().IsBusy);
}

// A disc's tracks are not added: the button shows no notice, as the key and
// the remote show none.
TEST(Playmp3Favorites, ADiscListShowsNothingAndWritesNothing) {
    FavoritesPlayer p;
    // A serial other than -1 stands for a disc here; setting it back to -1 below makes the same
    // key add the row.
    p.player->VolumeSerial = 0x1234abcd;
    const auto t0 = p.f.clock.now();
    const std::string seen = p.noticeDuring([&] {
        p.player->TSAddFavBtn.onClick();
        p.player->AddFavKBIR();
    });
    EXPECT_EQ(seen, "<not looked>");
    // The fixture's clock has not moved, so neither path waited for a notice or for the key's
    // pause.
    EXPECT_EQ(p.f.clock.now(), t0);
    EXPECT_EQ(p.file("favorites.m3u"), "<none>");
    EXPECT_FALSE(core::settings().IsBusy);

    p.player->VolumeSerial = -1;
    p.player->AddFavKBIR();
    // The notice takes 1000 ms, which leaves 800 ms for the pause.
    EXPECT_EQ(p.f.clock.now() - t0, 1800ms);  // the notice, then the key's pause
    EXPECT_NE(p.file("favorites.m3u"), "<none>");
}

// The status timer keeps the clock line; it leaves the notice there for
// its second, and the clock comes back after it.
TEST(Playmp3Favorites, TheNoticeStaysUpWhileTheStatusTimerRuns) {
    FavoritesPlayer p;
    p.player->Timer2.setEnabled(true);
    std::vector<std::string> seen;
    event::Timer look(p.f.loop, [&] { seen.push_back(p.player->Label1.caption()); });
    look.setInterval(100);
    look.setEnabled(true);
    p.player->AddToFavorites();
    // Samples fall every 100 ms, so nine of them, up to 900 ms, lie inside the notice's second.
    // One at 1000 ms would meet its end and is not checked.
    ASSERT_GE(seen.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(seen[i], "ADDING: Artist 1 - Title 1") << "at " << (i + 1) * 100 << " ms";
    }
    look.setEnabled(false);
    // Gives the status timer time to write its own text over Label1 again.
    p.ticks(10);
    EXPECT_EQ(p.player->Label1.caption().find("ADDING"), std::string::npos);
}

TEST(Playmp3Favorites, AnUnwritableFavoritesFileIsLoggedAndThePlayerGoesOn) {
    FavoritesPlayer p;
    // A directory under the list's name makes the replacement fail for any user, whereas
    // permission bits would not stop a test run as root.
    std::filesystem::create_directory(p.f.folder.path() / "favorites.m3u");
    p.player->TSAddFavBtn.onClick();
    EXPECT_NE(p.log().find("An error occured in playmp3.AddToFavorites()"), std::string::npos) << p.log();
    EXPECT_TRUE(p.f.folder.messageBox().shown().empty());
    EXPECT_FALSE(core::settings().IsBusy);
    EXPECT_NE(ui::forms().find(core::form::kAudioPlayer), nullptr);
}

// One toggle has to change five things together: the flag, the label, the button's picture, the
// ini value and the command sent to the player program. Two toggles must bring the first four
// back.
TEST(Playmp3Favorites, ShuffleTogglesThePlayerProgramTheIniAndThePicture) {
    FavoritesPlayer p;
    const std::string ini = core::appFile("winamp.ini");
    p.player->setshuffle();
    EXPECT_TRUE(p.player->bShuffle);
    EXPECT_TRUE(p.player->lblShuffle.visible());
    EXPECT_TRUE(testsupport::showsSkinPicture(p.player->TSshuffleBtn, "shufflesel.gif"));
    EXPECT_EQ(core::ReadINI(ini, "winamp", "shuffle", core::iniText).toString(), "1");
    p.player->setshuffle();
    EXPECT_FALSE(p.player->bShuffle);
    EXPECT_FALSE(p.player->lblShuffle.visible());
    EXPECT_TRUE(testsupport::showsSkinPicture(p.player->TSshuffleBtn, "shuffle.gif"));
    EXPECT_EQ(core::ReadINI(ini, "winamp", "shuffle", core::iniText).toString(), "0");
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kToggleShuffle), 2);

    // A skin without the pictures keeps the button as it is.
    std::filesystem::remove(testsupport::skinFile("shufflesel.gif"));
    // The image's address is kept, not its pixels, so even reloading an equal picture would be
    // noticed.
    const ui::Image* had = &p.player->TSshuffleBtn.picture().image();
    p.player->setshuffle();
    EXPECT_TRUE(p.player->bShuffle);
    EXPECT_EQ(&p.player->TSshuffleBtn.picture().image(), had);
    EXPECT_EQ(p.log().find("Error occured"), std::string::npos) << p.log();
    EXPECT_TRUE(p.f.folder.messageBox().shown().empty());

    // Radio, or no rows: nothing.
    p.player->MediaType = shell::mediatype::kFmRadio;
    // Raised by hand to show that setshuffle takes the loading notice down even when it toggles
    // nothing.
    p.player->lbLoading.setVisible(true);
    p.player->setshuffle();
    EXPECT_TRUE(p.player->bShuffle);
    EXPECT_FALSE(p.player->lbLoading.visible());
    // Two toggles with the pictures and one without make three; the radio call adds none.
    EXPECT_EQ(commandCount(p.dxamp, dxamp::kToggleShuffle), 3);
}

}  // namespace
