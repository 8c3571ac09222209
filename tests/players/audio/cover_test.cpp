/*
 * Draws covers into the player's picture box and reads its pixels back, so a test sees which
 * picture won and not just which path was taken. A cover can come from the track's tag, from the
 * pictures in its folder, from a station's picture or from the media type's icon, and the tests
 * put competing sources side by side in different colours. CoverFixture adds the box and the files
 * mode to the status fixture, whose player records doquit, volume and seeking calls while the
 * cover code itself runs. What the box already shows matters, so many tests draw a known picture
 * before the call they check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "core/app.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/runtime/Locale.h"
#include "platform/ui/Image.h"
#include "players/audio/coverfiles.h"

namespace {

namespace fs = std::filesystem;
using testsupport::StatusFixture;
using Texts = std::vector<std::string>;

// Four pure colours, so one pixel compared by its exact argb value names the picture the box
// shows.
const ui::Color kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);

// A picture of one colour (PNG inside, whatever the name says: the box reads
// pictures by their content).
void writePicture(const fs::path& path, ui::Color color) {
    // The folder is made first because callers name places such as COMMON/FMPICS that need not
    // exist yet. An ASSERT in a helper ends the helper alone: the calling test runs on after a
    // failed write.
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(ui::savePng(ui::Image(40, 40, color), path));
}

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, and mp3WithPicture then leaves the picture out of the tag.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Starts in files mode (3) with no disc serial, the state in which folder pictures may rotate.
// Tests that need another mode or a disc overwrite these fields before their call.
struct CoverFixture : StatusFixture {
    CoverFixture() {
        player->imgCoverArt.move({20, 20, 100, 100});
        player->MediaType = 3;
        player->VolumeSerial = 0;
    }
    // The middle of the 100 by 100 box. A picture scaled to fit and centred covers this point
    // whatever its proportions, while the edges may still show the background.
    ui::Color shown() const { return player->imgCoverArt.surface().pixel(50, 50); }
    // What the box shows after drawing that file itself.
    ui::Image drawn(const std::string& file) {
        // This overwrites the box. A test must take the surface it wants to check before calling
        // it, or draw its starting picture again afterwards.
        player->DrawCover(file);
        return player->imgCoverArt.surface();
    }
    fs::path album() const { return media() / "Album"; }
    std::string track() const { return (album() / "01.mp3").string(); }
};

// Sizes are compared first, so the loops never ask b for a pixel outside it.
bool sameImage(const ui::Image& a, const ui::Image& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y).argb != b.pixel(x, y).argb) {
                return false;
            }
        }
    }
    return true;
}

TEST(Playmp3Cover, TheTagsPictureIsShownWithoutTheFolderAndTheTemporaryFileGoes) {
    CoverFixture p;
    const fs::path png = p.f.folder.path() / "red.png";
    writePicture(png, kRed);
    // The tag's picture is red and the two folder pictures are green and blue, so the pixel tells
    // the source. Two folder pictures would be enough to rotate, which is why the index of 0 below
    // proves that the folder was left out.
    p.f.folder.write("media/Album/01.mp3", testsupport::mp3WithPicture("T", "A", bytesOf(png)));
    writePicture(p.album() / "a.jpg", kGreen);
    writePicture(p.album() / "b.jpg", kBlue);
    p.player->ShowCoverArt(p.track());
    EXPECT_EQ(p.shown().argb, kRed.argb);
    EXPECT_FALSE(fs::exists(p.f.folder.path() / "coverart.tmp"));
    EXPECT_EQ(p.player->coverRotation.CoverPicIndex, 0) << "no rotation";
    EXPECT_EQ(p.player->coverRotation.CoverPics, (Texts{"", ""}));
}

// A tag's picture goes only to the decoder of a cover format (JPEG, PNG,
// GIF, BMP), told by its first bytes; anything else leaves the box as it was.
TEST(Playmp3Cover, OnlyCoverFormatsInATagAreDecoded) {
    CoverFixture p;
    const fs::path skin = fs::path(DX_ASSETS_DIR) / "skins" / "Zoveze";
    const fs::path png = p.f.folder.path() / "red.png";
    writePicture(png, kRed);
    writePicture(p.f.folder.path() / "blue.png", kBlue);
    // The lengths are given because the literals hold zero bytes: without the 30, the first string
    // would end after its third byte. The parts add up to 30 + 24 + 4 = 58 bytes.
    const std::string bmpBytes =
        std::string("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 30) +
        std::string(24, '\0') + std::string("\xFF\0\0\0", 4);  // one blue pixel
    const std::string red = "#FF0000";
    const struct {
        const char* kind;
        std::string bytes;
        std::optional<fs::path> sameAs;  // the file the box then shows the same as
    } cases[] = {
        {"PNG", bytesOf(png), png},
        {"JPEG", bytesOf(skin / "playmp3.jpg"), skin / "playmp3.jpg"},
        {"GIF", bytesOf(skin / "menusel.gif"), skin / "menusel.gif"},
        {"BMP", bmpBytes, p.f.folder.path() / "blue.png"},
        {"SVG",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\" "
         "fill=\"" +
             red + "\"/></svg>",
         std::nullopt},
        {"XPM", "/* XPM */\nstatic char *x[] = {\n\"1 1 1 1\",\n\"a c " + red + "\",\n\"a\"\n};\n",
         std::nullopt},
        {"XCF", std::string("gimp xcf file\0", 14) + bytesOf(png), std::nullopt},
        {"PNG behind other bytes", "x" + bytesOf(png), std::nullopt},
    };
    const std::string icon = layout::SkinFile("mp3icon.gif");
    for (const auto& c : cases) {
        // Each case starts from the mp3 icon, also the picture files mode falls back to when a
        // track has no cover, so a refused tag must end with it.
        const ui::Image before = p.drawn(icon);
        p.f.folder.write("media/Album/01.mp3", testsupport::mp3WithPicture("T", "A", c.bytes));
        p.player->ShowCoverArt(p.track());
        // The surface is kept before the comparison, since drawn() in the next statement paints
        // over the box. For the GIF case it draws menusel.gif from its file and expects the same
        // pixels the tag gave; for the XCF case it draws nothing and compares with the icon.
        const ui::Image shown = p.player->imgCoverArt.surface();
        EXPECT_TRUE(sameImage(shown, c.sameAs ? p.drawn(c.sameAs->string()) : before)) << c.kind;
    }
    // The box draws a tag's picture again without a file to read it from.
    p.f.folder.write("media/Album/01.mp3", testsupport::mp3WithPicture("T", "A", bytesOf(png)));
    p.player->ShowCoverArt(p.track());
    // The box is cleared first, or the red left by ShowCoverArt would pass the check without
    // ReBlit doing anything.
    p.player->imgCoverArt.Cls();
    p.player->imgCoverArt.ReBlit();
    EXPECT_EQ(p.shown().argb, kRed.argb);
}

TEST(Playmp3Cover, FolderPicturesComeByKindThenNameAndRotate) {
    CoverFixture p;
    // This tag has no picture, so the search goes on to the folder.
    p.f.folder.write("media/Album/01.mp3", testsupport::mp3WithPicture("T", "A"));
    writePicture(p.album() / "b.jpg", kBlue);
    writePicture(p.album() / "a.jpeg", kRed);
    writePicture(p.album() / "c.gif", kYellow);
    writePicture(p.album() / ".hidden.JPG", kGreen);   // a hidden file counts
    fs::create_directories(p.album() / "folder.jpg");  // a folder does not
    p.f.folder.write("media/Album/notes.txt", "x");
    const std::string dir = p.album().string() + "/";

    p.player->ShowCoverArt(p.track());
    // Slot 0 stays blank and pictures count from 1, which leaves index 0 free to mean no rotation.
    // The kind decides before the name: a.jpeg leads, then both .jpg files whatever their case,
    // then c.gif.
    EXPECT_EQ(p.player->coverRotation.CoverPics,
              (Texts{"", dir + "a.jpeg", dir + ".hidden.JPG", dir + "b.jpg", dir + "c.gif"}));
    EXPECT_EQ(p.player->coverRotation.CoverPicIndex, 1);
    // Four steps over four pictures give five colours: the index runs 1, 2, 3, 4 and wraps to 1,
    // not to the blank slot 0, so red comes twice.
    std::vector<uint32_t> seen{p.shown().argb};
    for (int i = 0; i < 4; ++i) {
        p.player->ShowNextCover();
        seen.push_back(p.shown().argb);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{kRed.argb, kGreen.argb, kBlue.argb, kYellow.argb, kRed.argb}));

    // The status timer steps at its 15th housekeeping pass.
    p.player->coverRotation.CoverCycle = 15;
    // The loop above left the index at 1, so a single step must give 2, the green picture, and
    // count the cycle on from 15 to 16.
    p.player->poll.StatusTick = 1;
    p.player->Timer2_Timer();
    EXPECT_EQ(p.player->coverRotation.CoverPicIndex, 2);
    EXPECT_EQ(p.player->coverRotation.CoverCycle, 16);

    p.player->VolumeSerial = 4711;  // a list tied to a disc stops the rotation, the box as it was
    p.player->ShowCoverArt(p.track());
    EXPECT_EQ(p.player->coverRotation.CoverPicIndex, 0);
    EXPECT_EQ(p.shown().argb, kGreen.argb);
}

TEST(Playmp3Cover, OnePictureDoesNotRotateAndNoneShowsTheMediaTypePicture) {
    CoverFixture p;
    writePicture(p.album() / "only.bmp", kBlue);
    p.player->ShowCoverArt(p.track());
    EXPECT_EQ(p.shown().argb, kBlue.argb);
    // A single picture is drawn but leaves the index at 0, and ShowNextCover then has nothing to
    // step to.
    EXPECT_EQ(p.player->coverRotation.CoverPicIndex, 0);
    p.player->ShowNextCover();
    EXPECT_EQ(p.shown().argb, kBlue.argb);

    const ui::Image icon = p.drawn(layout::SkinFile("mp3icon.gif"));
    // The blue picture goes back into the box after the icon was captured. Otherwise the icon
    // would still be showing, and a call that drew nothing would pass.
    p.drawn((p.album() / "only.bmp").string());
    p.player->ShowCoverArt((p.media() / "Empty" / "01.mp3").string());
    EXPECT_TRUE(sameImage(p.player->imgCoverArt.surface(), icon));
}

// The CD icon needs both a disc serial and a .cda row, in either case of letters. A serial of -1
// counts as no disc, and an .mp3 row on a disc keeps the mp3 icon.
TEST(Playmp3Cover, TheMediaTypePictureByModeDiscAndRow) {
    struct Case {
        int mode;
        int32_t serial;
        const char* row;
        const char* picture;  // nullptr: the box keeps what it showed
    };
    for (const Case& c :
         {Case{3, 12345, "/media/cdrom0/Track01.cda", "cdicon.gif"},
          Case{3, 12345, "/media/cdrom0/Track01.Cda", "cdicon.gif"},
          Case{3, -1, "/media/cdrom0/Track01.cda", "mp3icon.gif"},
          Case{3, 12345, "/media/cdrom0/song.mp3", "mp3icon.gif"}, Case{1, 0, "101.1", "radio.gif"},
          Case{2, 0, "5", "default.gif"}, Case{0, 0, "x", nullptr}}) {
        CoverFixture p;
        const fs::path before = p.f.folder.path() / "before.png";
        writePicture(before, kYellow);
        // XM shows the receiver's own logo: with no channel table, the default one.
        const std::string picture = c.picture == nullptr ? before.string()
                                    : c.mode == 2 ? core::appFile(std::string("COMMON/XMPICS/") + c.picture)
                                                  : layout::SkinFile(c.picture);
        const ui::Image expected = p.drawn(picture);
        // Yellow replaces the expected picture before the call, so a case with an icon passes only
        // if SetMediaTypeIcon draws it, and the case for mode 0 passes only if it leaves the box
        // alone.
        p.drawn(before.string());
        p.player->MediaType = c.mode;
        p.player->VolumeSerial = c.serial;
        p.rows({c.row});
        p.player->SetMediaTypeIcon();
        EXPECT_TRUE(sameImage(p.player->imgCoverArt.surface(), expected)) << c.mode << " " << c.row;
    }
}

TEST(Playmp3Cover, StationPicturesByExtensionOrderWithAPointInTheirNames) {
    CoverFixture p;
    p.player->MediaType = 1;
    writePicture(p.f.folder.path() / "COMMON" / "FMPICS" / "101.1.png", kRed);
    writePicture(p.f.folder.path() / "COMMON" / "FMPICS" / "101.1.gif", kGreen);
    p.player->ShowCoverArt("101.1");
    EXPECT_EQ(p.shown().argb, kGreen.argb) << ".gif comes before .png";

    // Red is drawn in between, so the green expected next has to come from the second call and not
    // from the first.
    p.drawn((p.f.folder.path() / "COMMON" / "FMPICS" / "101.1.png").string());
    runtime::ScopedLocale comma(runtime::LocaleInfo::commaDecimal());
    p.player->ShowCoverArt("101,1");
    EXPECT_EQ(p.shown().argb, kGreen.argb) << "the name has a point whatever the locale";

    const ui::Image radio = p.drawn(layout::SkinFile("radio.gif"));
    p.drawn((p.f.folder.path() / "COMMON" / "FMPICS" / "101.1.png").string());
    p.player->ShowCoverArt("88");
    EXPECT_TRUE(sameImage(p.player->imgCoverArt.surface(), radio));
}

TEST(Playmp3Cover, BusyIsWhatTheCallerHadAndAnXmKeyThatIsNoNumberIsLogged) {
    for (bool busy : {true, false}) {
        CoverFixture p;
        // Two pictures, so that the ShowNextCover below really draws inside its busy span instead
        // of returning for want of a rotation.
        writePicture(p.album() / "a.jpg", kRed);
        writePicture(p.album() / "b.jpg", kBlue);
        core::settings().IsBusy = busy;
        p.player->ShowCoverArt(p.track());
        EXPECT_EQ(core::settings().IsBusy, busy);
        p.player->ShowNextCover();
        EXPECT_EQ(core::settings().IsBusy, busy);
        p.player->MediaType = 2;
        // The text cannot be read as a channel number, so this call takes the error path, which
        // must give the busy flag back just as the normal one does.
        p.player->ShowCoverArt("five");
        EXPECT_EQ(core::settings().IsBusy, busy);
        EXPECT_NE(p.log().find("error in playmp3.ShowCoverArt(), "), std::string::npos);
    }
}

TEST(Playmp3Cover, TheBackgroundIsReadAgainWhenItsFileChanges) {
    CoverFixture p;
    const fs::path wide = p.f.folder.path() / "wide.png";
    // Fitted to the 100 by 100 box, 40 by 20 becomes 100 by 50 and covers rows 25 to 75. Row 5
    // therefore shows the background and row 50 the picture.
    ASSERT_TRUE(
        ui::savePng(ui::Image(40, 20, kRed), wide));  // leaves the box's top quarter to the background
    const fs::path background = p.player->backgroundPath();
    writePicture(background, kBlue);
    p.player->DrawCover(wide.string());
    EXPECT_EQ(p.player->imgCoverArt.surface().pixel(50, 5).argb, kBlue.argb);
    EXPECT_EQ(p.shown().argb, kRed.argb);
    writePicture(background, kGreen);
    // Both writes can fall within one step of the file system's clock. Moving the time on by ten
    // seconds makes the second version differ by its time for certain.
    fs::last_write_time(background, fs::last_write_time(background) + std::chrono::seconds(10));
    p.player->DrawCover(wide.string());
    EXPECT_EQ(p.player->imgCoverArt.surface().pixel(50, 5).argb, kGreen.argb);
}

TEST(Playmp3Cover, AListingThatFailsPartWayEndsItsKindOnly) {
    // Each kind lists the folder afresh; the .jpg listing fails after its first entry.
    int listings = 0;
    const players::OpenListing open = [&](const std::string&) -> players::NextEntry {
        // The number is copied into the returned reader, so a listing keeps its own number when
        // later ones raise the counter.
        const int listing = listings++;
        auto entries = std::make_shared<std::vector<players::FolderEntry>>(std::vector<players::FolderEntry>{
            {"z.jpg", true}, {"a.jpg", true}, {"c.gif", true}, {"b.GIF", true}, {"sub.gif", false}});
        // The position is shared through a pointer because std::function may copy the reader, and
        // the copies must go on from the same entry.
        auto at = std::make_shared<size_t>(0);
        return [=](players::FolderEntry& entry) {
            if (*at >= entries->size() || (listing == 1 && *at == 1)) {
                return false;
            }
            entry = (*entries)[(*at)++];
            return true;
        };
    };
    // The second listing yields z.jpg and then fails, so a.jpg is lost but z.jpg stays. The .gif
    // listing is complete: b.GIF sorts before c.gif, and sub.gif is dropped because its flag says
    // it is no file.
    EXPECT_EQ(players::CoverPictures("/m/", open), (Texts{"/m/z.jpg", "/m/b.GIF", "/m/c.gif"}));
    EXPECT_EQ(listings, 4);
}

}  // namespace
