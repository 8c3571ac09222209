// The DVD player on the real libmpv (dvd:// through libdvdnav), with null
// audio, on a small unencrypted DVD that ffmpeg and dvdauthor make at test
// time: one title of 3 s with chapters at 0 and 1.5 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "FramePattern.h"
#include "platform/drives/SimDrives.h"
#include "platform/event/EventLoop.h"
#include "platform/media/MpvDvdPlayer.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"
#include "support/VideoMedia.h"

using namespace std::chrono_literals;
using media::DvdPlayer;

namespace {

using Notice = std::pair<int32_t, int32_t>;

class MpvDvd : public ::testing::Test {
protected:
    // The disc is made once for all the tests. Without the tools made_ stays false and dir_ null,
    // and SetUp then skips each test.
    static void SetUpTestSuite() {
        if (!testsupport::haveFfmpeg() || !testsupport::haveDvdauthor()) {
            return;
        }
        dir_ = new testsupport::TempDir;
        made_ = testsupport::writeDvd(disc(), 3.0, {0, 1.5});
    }
    static void TearDownTestSuite() {
        // Deleting null is harmless, so this also serves a run in which no disc was made.
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        // Has to come before disc() is used, because dir_ is null when the tools are missing.
        if (!made_) {
            GTEST_SKIP() << "no ffmpeg and dvdauthor to make the DVD";
        }
        // The drives are filled before the player is made, as the player is expected to know the
        // disc's folder without being told.
        drives.add("/", drives::DriveType::Fixed);
        drives.addAudioDisc("/media/cdrom0", disc());
        player = std::make_unique<media::MpvDvdPlayer>(loop, "null");
        player->setViewSize({180, 144});
        player->onNotify = [this](int32_t code, int32_t p1) {
            // The running time is kept apart, as text, so that notices holds just the other events
            // in the order they came.
            if (code == DvdPlayer::CurrentTime) {
                times.push_back(player->timeCodeText(p1));
            } else {
                notices.emplace_back(code, p1);
            }
        };
        player->onStop = [this](bool on) { stopAllowed = on; };
    }
    // The player goes first because its callbacks write to notices, times and stopAllowed, which
    // are declared after it and would otherwise be destroyed before it. After a skipped SetUp it
    // is null, and the reset does nothing.
    void TearDown() override { player.reset(); }

    static std::string disc() { return (dir_->path() / "dvd").string(); }
    // Looks through everything received since the list was last cleared, not only at the newest
    // notice.
    bool heard(Notice n) const { return std::find(notices.begin(), notices.end(), n) != notices.end(); }
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds bound = 5s) {
        return loop.waitFor(done, bound);
    }
    // Plays until the title has been announced.
    void startTitle() {
        player->play();
        ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::ChapterStart, 1}); }));
    }

    static inline testsupport::TempDir* dir_ = nullptr;
    static inline bool made_ = false;
    event::EventLoop loop;
    drives::SimDrives drives;
    // Declared after drives, so it is destroyed before the object it refers to.
    drives::ScopedSystem drivesInstalled{drives};
    std::unique_ptr<media::MpvDvdPlayer> player;
    std::vector<Notice> notices;
    std::vector<std::string> times;
    bool stopAllowed = false;
};

}  // namespace

TEST_F(MpvDvd, PlaysTheTitleOfTheDiscInTheDriveWithItsNotices) {
    EXPECT_EQ(player->directory(), disc());
    EXPECT_EQ(player->currentDomain(), DvdPlayer::Stop);
    startTitle();
    // Compared as plain numbers, so that a changed constant is noticed as well as a changed order.
    // The title has been announced by now, so its notices are in the list.
    EXPECT_EQ(std::vector<Notice>(notices.begin(), notices.begin() + 3),
              (std::vector<Notice>{{257, 4}, {258, 1}, {259, 1}}));
    EXPECT_TRUE(stopAllowed);
    EXPECT_EQ(player->currentDomain(), DvdPlayer::Title);
    EXPECT_EQ(player->playState(), DvdPlayer::Playing);
    // Pictures come later than the notices, so the frame is waited for and not checked at once.
    ASSERT_TRUE(waitFor([&] { return mediatest::showsPattern(player->frame()); }));
    EXPECT_EQ(player->frame()->size(), (ui::Size{180, 144}));
    // The second chapter comes by itself, and the time each second.
    ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::ChapterStart, 2}) && times.size() >= 2; }));
    EXPECT_EQ(times.at(0), "0:00:00");
    EXPECT_EQ(times.at(1), "0:00:01");

    player->stop();
    EXPECT_EQ(player->playState(), DvdPlayer::Stopped);
    EXPECT_EQ(player->currentDomain(), DvdPlayer::Stop);
    // The state changes within stop(), but the notice arrives through the loop and needs a wait.
    ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::PlaybackStopped, 0}); }));
    EXPECT_TRUE(heard({DvdPlayer::DomainChange, DvdPlayer::Stop}));
    EXPECT_FALSE(stopAllowed);
}

TEST_F(MpvDvd, SkipsToTheNextChapterWhileOneFollows) {
    EXPECT_FALSE(player->isUserOperationValid(DvdPlayer::NextChapter));
    // The validity query and the call have to agree: while the query says no, the call throws.
    EXPECT_THROW(player->nextChapter(), runtime::Error);
    startTitle();
    ASSERT_TRUE(waitFor([&] { return player->isUserOperationValid(DvdPlayer::NextChapter); }));
    player->nextChapter();
    // The bound is shorter than the 1.5 s the first chapter lasts, so from the title's start plain
    // playing would not get there in time; the skip has to do it.
    ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::ChapterStart, 2}); }, 1s));
    // The disc has two chapters, so none follows the second.
    EXPECT_FALSE(player->isUserOperationValid(DvdPlayer::NextChapter));
    EXPECT_THROW(player->nextChapter(), runtime::Error);
    EXPECT_TRUE(player->isUserOperationValid(DvdPlayer::PreviousChapter));
    // The notice for chapter 1 is already in the list from the start of the title; without
    // clearing, the wait below would end at once.
    notices.clear();
    player->previousChapter();
    ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::ChapterStart, 1}); }, 1s));
}

TEST_F(MpvDvd, PlaysBackwardsBySteppedSeeksToTheStart) {
    startTitle();
    // One time comes each second from 0:00:00, so the third means that about 2 s have played.
    ASSERT_TRUE(waitFor([&] { return times.size() >= 3; }));  // 0:00:02
    player->playBackwards(3);
    EXPECT_EQ(player->playState(), DvdPlayer::Playing);
    // The list already holds the 0:00:00 from the start, which would satisfy the wait. Going back
    // 2 s at 3x takes about 0.7 s, well within the bound.
    times.clear();
    // From about 2 s at 3x: the start within a second, then it plays on.
    ASSERT_TRUE(waitFor([&] { return std::find(times.begin(), times.end(), "0:00:00") != times.end(); }, 2s));
    player->playForwards(1);
    EXPECT_EQ(player->playState(), DvdPlayer::Playing);
}

TEST_F(MpvDvd, RefusesMenusAndVolumesOutsideItsRange) {
    startTitle();
    EXPECT_THROW(player->showMenu(3), runtime::Error);
    EXPECT_THROW(player->resume(), runtime::Error);
    EXPECT_THROW(player->selectUp(), runtime::Error);
    EXPECT_THROW(player->selectRight(), runtime::Error);
    EXPECT_THROW(player->activate(), runtime::Error);
    // The refused menu calls must leave the title playing as it was.
    EXPECT_EQ(player->currentDomain(), DvdPlayer::Title);
    player->setVolume(-5000);
    // The values just outside each end of the range, which runs from -10000 to 0. Both must throw
    // and leave the -5000 set before in place.
    for (int32_t v : {1, -10001}) {
        EXPECT_THROW(player->setVolume(v), runtime::Error) << v;
    }
    EXPECT_EQ(player->volume(), -5000);
    // The lowest value itself is still accepted.
    player->setVolume(-10000);
    player->setMute(true);
    EXPECT_TRUE(player->mute());
    const std::string id = player->id();
    EXPECT_EQ(id.size(), 32u);
    // Asking twice must give the same id for the same disc.
    EXPECT_EQ(player->id(), id);
}

TEST_F(MpvDvd, AnEjectedDiscStopsAndIsReportedThenAnInsertedOne) {
    startTitle();
    player->eject();
    // The drive is named by its mount path with a slash at the end, unlike the path it was added
    // under.
    EXPECT_EQ(drives.ejected, std::vector<std::string>{"/media/cdrom0/"});
    EXPECT_EQ(player->playState(), DvdPlayer::Stopped);
    ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::DiscEjected, 0}); }, 1s));
    EXPECT_TRUE(heard({DvdPlayer::PlaybackStopped, 0}));
    // With the drive empty there is nothing to play or identify, so both calls throw.
    EXPECT_THROW(player->play(), runtime::Error);
    EXPECT_THROW(player->id(), runtime::Error);

    // The drive watch sees the disc come back within a second or so.
    drives.insertDisc("/media/cdrom0", disc());
    ASSERT_TRUE(waitFor([&] { return heard({DvdPlayer::DiscInserted, 0}); }, 3s));
    startTitle();
}
