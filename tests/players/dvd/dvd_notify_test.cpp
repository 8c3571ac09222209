/*
 * These tests raise the player's callbacks by hand and check what the DVD control makes of them:
 * status codes with a text, relayed pause and stop events, posts to a window, or a repaint. The
 * control and its fake player write into one log, so an expected list fixes the order across both.
 * Posts arrive only when the event loop is pumped. The last test leaves the fixture aside and
 * builds the control on an installed media system.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "DvdFixture.h"
#include "platform/media/Media.h"
#include "platform/ui/Canvas.h"

namespace {

using dvdtest::DvdFixture;
using dvdtest::Log;
using N = media::DvdPlayer::Notify;

// Translated whether or not the control drives a disc.
TEST(DvdNotify, NavigatorNoticesBecomeStatusCodes) {
    // An empty log means that the notice is dropped: domains outside 1 to 5 and the code 260 give
    // no status. The time goes through the player's timeCodeText, where 0x01020304 reads 16909060
    // in decimal.
    const struct {
        int32_t code, p1;
        Log log;
    } cases[] = {
        {N::DomainChange, 1, {"status 6 DVDPLAY"}},
        {N::DomainChange, 2, {"status 6 DVDPLAY"}},
        {N::DomainChange, 3, {"status 6 DVDMENU"}},
        {N::DomainChange, 4, {"status 6 DVDSELECTED"}},
        {N::DomainChange, 5, {"status 6 DVDSTOP"}},
        {N::DomainChange, 0, {}},
        {N::DomainChange, 6, {}},
        {N::TitleChange, 12, {"status 7 12"}},
        {N::ChapterStart, 3, {"status 4 3"}},
        {N::PlaybackStopped, 0, {"status 5 CD_STOPPED"}},
        {N::CurrentTime, 0x01020304, {"status 1 time 16909060"}},
        {260, 1, {}},
    };
    for (bool enabled : {true, false}) {
        for (const auto& c : cases) {
            DvdFixture f(enabled);
            f.player->onNotify(c.code, c.p1);
            EXPECT_EQ(f.take(), c.log) << c.code << " " << c.p1 << " " << enabled;
        }
    }
}

TEST(DvdNotify, EjectStopsAndDisablesUntilSetdvdOrAnInsert) {
    DvdFixture f;
    f.player->onNotify(N::DiscEjected, 0);
    EXPECT_EQ(f.take(), (Log{"stop", "status 2 CD_EJECTED"}));
    EXPECT_FALSE(f.dvd->isDVD());
    EXPECT_EQ(f.dvd->Play(), 0);
    f.dvd->setdvd(true);
    EXPECT_EQ(f.dvd->Play(), 1);

    // The log is not taken after this second eject; the take() below, before the last Play,
    // discards what both notices left.
    f.player->onNotify(N::DiscEjected, 0);
    f.player->onNotify(N::DiscInserted, 0);
    EXPECT_TRUE(f.dvd->isDVD());
    f.take();
    // Inserting a disc is enough to make Play work again, with no call of setdvd.
    EXPECT_EQ(f.dvd->Play(), 1);
    EXPECT_EQ(f.take(), (Log{"reset on stop 0", "play", "screen saver off 1"}));

    // A stop that fails ends the notice: no status, but the flag is down.
    f.player->failing = {"stop"};
    f.player->onNotify(N::DiscEjected, 0);
    EXPECT_EQ(f.take(), (Log{"stop"}));
    EXPECT_FALSE(f.dvd->isDVD());
}

TEST(DvdNotify, PauseAndStopAreRelayedOnlyForADvd) {
    DvdFixture f;
    f.player->onPauseOn(true);
    f.player->onStop(false);
    EXPECT_EQ(f.take(), (Log{"event pause on 1", "event stop 0"}));
    // Unlike the status codes above, these two events depend on the flag.
    f.dvd->setdvd(false);
    f.player->onPauseOn(true);
    f.player->onStop(true);
    EXPECT_EQ(f.take(), Log{});
}

using Posted = std::tuple<int32_t, int32_t, int16_t, std::string>;

TEST(DvdNotify, WithAWindowStatusesArePostedOnTheLoop) {
    DvdFixture f;
    std::vector<Posted> posted;
    // Having a handler is not enough: nothing is posted until setwnd has named a window.
    f.dvd->postMessage = [&](int32_t wnd, int32_t msg, int16_t code, const std::string& text) {
        posted.emplace_back(wnd, msg, code, text);
    };
    f.player->onNotify(N::ChapterStart, 2);
    f.loop.pumpPending();
    EXPECT_TRUE(posted.empty());  // no window yet

    f.dvd->setwnd(77, 0x400);
    f.player->onNotify(N::ChapterStart, 3);
    f.player->onNotify(N::DomainChange, 9);  // nothing to post
    f.player->onNotify(N::CurrentTime, 5);
    EXPECT_TRUE(posted.empty());  // not before the loop delivers
    // The control may be gone by then: the texts travel with the posts.
    f.dvd.reset();
    // The control owned the player, so f.player dangles from here on. "time 5" can still arrive
    // because the player made the text when the notice came in.
    f.loop.pumpPending();
    EXPECT_EQ(posted, (std::vector<Posted>{{77, 0x400, 4, "3"}, {77, 0x400, 1, "time 5"}}));
}

TEST(DvdPicture, TheFrameFillsTheControlAndBlackWithoutOne) {
    DvdFixture f;
    f.form.move({0, 0, 40, 30});
    // Covers x 10 to 29 and y 5 to 14, so (29, 14) below is the last pixel inside and (9, 5) the
    // first one outside on the left.
    f.dvd->move({10, 5, 20, 10});
    EXPECT_EQ(f.take(), (Log{"view 20x10"}));
    f.dvd->renderit();
    EXPECT_EQ(f.take(), (Log{"view 20x10", "windowless 0"}));

    // Paints onto a fresh white screen each time, so nothing from an earlier paint can pass for
    // the current one.
    const auto paintAt = [&](int x, int y) {
        ui::Image screen(40, 30, ui::Color::white());
        ui::Canvas canvas(screen);
        f.form.paint(canvas);
        return screen.pixel(x, y);
    };
    EXPECT_EQ(paintAt(10, 5), ui::Color::black());
    EXPECT_EQ(paintAt(29, 14), ui::Color::black());
    // Smaller than the control, so its colour at both corners shows that the frame is stretched to
    // fill.
    f.player->picture = ui::Image(4, 2, ui::Color(200, 30, 40));
    f.player->hasPicture = true;
    f.player->onFrame();
    EXPECT_EQ(paintAt(10, 5), ui::Color(200, 30, 40));
    EXPECT_EQ(paintAt(29, 14), ui::Color(200, 30, 40));
    EXPECT_NE(paintAt(9, 5), ui::Color(200, 30, 40));
}

// Without a player of its own the control asks the installed media system.
TEST(DvdPicture, WithoutAPlayerTheMediaSystemMakesOne) {
    struct System : media::MediaSystem {
        explicit System(Log& log) : log(log) {}
        std::unique_ptr<media::VideoPlayer> makeVideoPlayer(event::EventLoop&) override { return nullptr; }
        std::unique_ptr<media::DvdPlayer> makeDvdPlayer(event::EventLoop&) override {
            auto player = std::make_unique<dvdtest::FakeDvdPlayer>(log);
            made = player.get();
            return player;
        }
        Log& log;
        // Borrowed: the control owns the player, and this pointer serves to show that inner() is
        // the same object.
        dvdtest::FakeDvdPlayer* made = nullptr;
    };
    Log log;
    System system(log);
    // Must be in place before the control is made, since the constructor asks for the player.
    media::ScopedSystem scope(system);
    event::ManualClock clock;
    event::EventLoop loop(clock);
    ui::Form form("dvdhost");
    players::DVD dvd(form, loop);
    ASSERT_NE(system.made, nullptr);
    EXPECT_EQ(&dvd.inner(), system.made);
    // What construction alone asks of a player; the fixture clears its log at the end of its
    // constructor, so the other tests don't see these entries.
    EXPECT_EQ(log, (Log{"view 0x0", "reset on stop 0"}));
}

}  // namespace
