/*
 * Tests dxamp's main window by handing it the messages a front end would send and reading back its
 * answers. The window drives a real player with null outputs, and playback is observed through
 * repeated requests while the event loop runs. Much of this depends on time, so the tests wait for
 * a condition with a limit instead of sleeping. The later tests add a local listening socket, to
 * show that no connection is made, and simulated CD drives.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "dxamp/mainwindow.h"
#include "dxamp/player.h"
#include "dxamp/wavfile.h"
#include "platform/drives/SimDrives.h"
#include "platform/event/EventLoop.h"
#include "playerlink/protocol.h"
#include "support/CdImage.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;

namespace {

// The window over a real player with null outputs, in this process.
class DxampWindow : public ::testing::Test {
protected:
    // Tracks 0 and 2 last 0.5 s, so their ends come quickly. Track 1 lasts 4 s for tests that need
    // playback to go on.
    DxampWindow() {
        for (int i = 0; i < 3; ++i) {
            testsupport::writeWav(track(i), i == 1 ? 4.0 : 0.5);
        }
    }

    std::string track(int i) const { return (dir_.path() / ("t" + std::to_string(i) + ".wav")).string(); }

    // Each call replaces the window with a new one over the same player and fills its list with
    // tracks 0 to 2, so list positions equal track numbers.
    dxamp::MainWindow& window(dxamp::WinampSettings settings, std::optional<std::string> vis = std::nullopt) {
        window_ = std::make_unique<dxamp::MainWindow>(player_, settings, std::move(vis), 7);
        for (int i = 0; i < 3; ++i) {
            window_->addFile(track(i));
        }
        return *window_;
    }
    // A user message carries its data second and the request number third, whereas a command
    // carries its id second. Swapping them would ask for something else.
    int32_t ask(int32_t id, int32_t data = 0) { return window_->handle({ipc::kWmUser, data, id, {}, false}); }
    void command(int32_t id) { window_->handle({ipc::kWmCommand, id, 0, {}, false}); }
    // Runs the event loop until the condition holds and returns false after 5 s, so the result has
    // to be checked.
    bool until(const std::function<bool()>& done) { return loop_.waitFor(done, 5s); }

    // Destruction runs upwards: the window goes before the player it uses, the player before its
    // loop, and the sound files last.
    testsupport::TempDir dir_;
    event::EventLoop loop_;
    dxamp::Player player_{loop_, {"null", "null"}};
    std::unique_ptr<dxamp::MainWindow> window_;
};

}  // namespace

TEST_F(DxampWindow, AtTheEndOfATrackFollowsAdvanceAndRepeat) {
    struct Case {
        bool advance;
        bool repeat;
        int32_t start;
        int32_t entryAfter;  // where the list stands once the track has ended
        int32_t stateAfter;
    };
    const Case cases[] = {
        {true, false, 0, 1, dxamp::kStatePlaying},   // on to the next
        {true, false, 2, 2, dxamp::kStateStopped},   // the end of the list
        {true, true, 2, 0, dxamp::kStatePlaying},    // round again
        {false, false, 0, 0, dxamp::kStateStopped},  // no advance: stop
    };
    for (const auto& c : cases) {
        // These settings are positional, and repeat comes before advance, the reverse of their
        // order in Case.
        window(dxamp::WinampSettings{false, c.repeat, c.advance, 255, {}});
        ask(dxamp::kSetListPosition, c.start);
        command(dxamp::kPlay);
        ASSERT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);
        // Entry and state are checked together. For a case that plays on, the position must also
        // have passed 0, which shows the new track is really running.
        EXPECT_TRUE(until([&] {
            return ask(dxamp::kGetListPosition) == c.entryAfter &&
                   ask(dxamp::kGetPlayState) == c.stateAfter &&
                   (c.stateAfter == dxamp::kStateStopped || ask(dxamp::kGetOutputTime, 0) > 0);
        })) << "advance "
            << c.advance << " repeat " << c.repeat << " from " << c.start;
        // The player outlives the window, so it is stopped here to let the next case start from
        // rest.
        command(dxamp::kStop);
    }
}

TEST_F(DxampWindow, NoAdvanceWithRepeatPlaysTheTrackAgain) {
    window(dxamp::WinampSettings{false, true, false, 255, {}});
    command(dxamp::kPlay);
    // The 0.5 s track starts over: its position falls back at least once.
    int32_t highest = 0;
    EXPECT_TRUE(until([&] {
        int32_t at = ask(dxamp::kGetOutputTime, 0);
        // A fall counts only after the position has passed 200. For example, 450 followed by 30 is
        // a restart, while small values at the beginning are ignored.
        bool restarted = highest > 200 && at < highest;
        highest = std::max(highest, at);
        return restarted;
    }));
    EXPECT_EQ(ask(dxamp::kGetListPosition), 0);
    EXPECT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);
}

TEST_F(DxampWindow, TheVisualisationComesAndGoesWhilePlayingGoesOn) {
    window(dxamp::WinampSettings{}, std::string("showwaves"));
    // The 4 s track leaves room for both waits: past 500 ms with the drawing, then another 500 ms
    // without it.
    ask(dxamp::kSetListPosition, 1);
    command(dxamp::kPlay);
    command(dxamp::kToggleVisualisation);
    EXPECT_TRUE(until([&] { return ask(dxamp::kGetOutputTime, 0) > 500; }));
    command(dxamp::kToggleVisualisation);
    // Once the drawing is gone the sound must go on by itself.
    int32_t at = ask(dxamp::kGetOutputTime, 0);
    EXPECT_TRUE(until([&] { return ask(dxamp::kGetOutputTime, 0) > at + 500; }));
    EXPECT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);
}

TEST_F(DxampWindow, AnswersTheSmallRequests) {
    window(dxamp::WinampSettings{});
    EXPECT_EQ(ask(dxamp::kGetVersion), 0x2095);
    EXPECT_EQ(ask(dxamp::kGetOutputTime, 1), -1);  // nothing open
    EXPECT_EQ(ask(dxamp::kGetEqData, 3), 31);
    // The request names no band, so it applies to the one last asked for, band 3. The 70 is
    // limited to 63, and the out-of-range index 11 answers 0.
    ask(dxamp::kSetEqData, 70);
    EXPECT_EQ(ask(dxamp::kGetEqData, 3), 63);
    EXPECT_EQ(ask(dxamp::kGetEqData, 11), 0);
    // A file can also arrive as copied data: the answer is 1 and the list grows from 3 to 4. An
    // unknown kind of copied data, like an unknown request, answers 0.
    EXPECT_EQ(window_->handle({ipc::kWmCopyData, dxamp::kCopyAddFile, 0, track(0), false}), 1);
    EXPECT_EQ(window_->playlist().size(), 4);
    EXPECT_EQ(window_->handle({ipc::kWmCopyData, 99, 0, track(0), false}), 0);
    EXPECT_EQ(ask(999), 0);
}

TEST_F(DxampWindow, AskedToCloseItClosesAsTheCloseCommandDoes) {
    auto& w = window({});
    bool closed = false;
    w.onClose = [&] { closed = true; };
    // Playback is started first, so that the stopped state checked at the end can only come from
    // closing.
    command(dxamp::kPlay);
    EXPECT_EQ(window_->handle({ipc::kWmClose, 0, 0, {}, true}), 0);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ask(dxamp::kGetPlayState), dxamp::kStateStopped);
}

TEST_F(DxampWindow, AMediaFileThatIsAStreamListOpensNoAddress) {
    // A listener on this machine stands for the address the list names.
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port was left at 0, so the system picks a free one. getsockname reads it back for the
    // address written into the lists.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The system completes connections to a listening socket without accept, so even a brief
    // attempt would leave it readable for the poll below.
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    // Four formats that name the address: an HLS segment list, an HLS master list, a PLS list and
    // a DASH manifest.
    const std::string lists[] = {
        "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:10,\n" + url +
            "/a.ts\n#EXT-X-ENDLIST\n",
        "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1000\n" + url + "/b.m3u8\n",
        "[playlist]\nFile1=" + url + "/c.mp3\nNumberOfEntries=1\n",
        "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
        "mediaPresentationDuration=\"PT10S\" minBufferTime=\"PT1S\" "
        "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\"><Period><AdaptationSet "
        "mimeType=\"audio/mp4\">"
        "<Representation id=\"1\" bandwidth=\"1000\" codecs=\"mp4a.40.2\"><BaseURL>" +
            url + "/d.mp4</BaseURL></Representation></AdaptationSet></Period></MPD>\n",
    };
    for (size_t i = 0; i < std::size(lists); ++i) {
        // The .mp3 ending means that only the content gives the file away as a list.
        const auto path = dir_.path() / ("list" + std::to_string(i) + ".mp3");
        std::ofstream(path) << lists[i];
        EXPECT_FALSE(player_.play(path.string())) << i;
        // Opening has ended, so any connection it made is waiting here.
        pollfd p{listener, POLLIN, 0};
        // Zero ready descriptors with no waiting time means that nothing has connected.
        EXPECT_EQ(::poll(&p, 1, 0), 0) << i;
    }
    ::close(listener);
}

TEST_F(DxampWindow, ACdTrackPlaysFromTheDiscInItsDriveAndEndsAtTheNextTrack) {
    // Tracks of 1, 2 and 1 s: track 2 starts 1 s into the disc.
    auto image = testsupport::writeCdImage(dir_.path(), {1.0, 2.0, 1.0});
    drives::SimDrives sim;
    sim.add("/", drives::DriveType::Fixed);
    sim.addAudioDisc("/media/cdrom0", image.cue.string());
    sim.addAudioDisc("/media/cdrom1", "");
    // Declared after sim, so it is destroyed first and the simulated drives stay alive as long as
    // they are installed.
    drives::ScopedSystem installed(sim);

    // Built directly, because window() would put the three sound files in front and shift the list
    // positions checked below.
    window_ = std::make_unique<dxamp::MainWindow>(player_, dxamp::WinampSettings{}, std::nullopt, 7);
    for (const char* entry : {"/media/cdrom0/Track02.cda", "/media/cdrom1/Track01.cda",
                              "/media/cdrom0/Track09.cda", "/media/cdrom0/Track03.cda"}) {
        window_->addFile(entry);
    }
    window_->addFile(track(1));
    command(dxamp::kPlay);
    ASSERT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);
    EXPECT_EQ(ask(dxamp::kGetListPosition), 0);
    // A track's length follows its opening a moment later on a busy machine.
    auto lengthIs = [&](int32_t seconds) {
        // With data 1 the answer is the length in whole seconds, while data 0 gives the position
        // in milliseconds.
        return until([&] { return ask(dxamp::kGetOutputTime, 1) == seconds; });
    };
    EXPECT_TRUE(lengthIs(2));
    // The position counts from the track's start, not the disc's.
    int32_t highest = 0;
    EXPECT_TRUE(until([&] {
        if (ask(dxamp::kGetListPosition) != 0) {
            return true;
        }
        highest = std::max(highest, ask(dxamp::kGetOutputTime, 0));
        // The track lasts 2000 ms, with 100 ms allowed on top. Counted from the start of the disc,
        // the position would run from 1000 to 3000 and break this limit.
        EXPECT_LE(highest, 2100);
        return false;
    }));
    EXPECT_GT(highest, 1000);
    // At the track's end: on past the drive without a disc and the track the
    // disc lacks, to track 3, from its own start.
    EXPECT_EQ(ask(dxamp::kGetListPosition), 3);
    // Track 3 begins 3 s into the disc, so a position below 1000 shows that the count started
    // afresh.
    EXPECT_LT(ask(dxamp::kGetOutputTime, 0), 1000);
    EXPECT_TRUE(lengthIs(1));
    // Entry 4 is the 4 s sound file, which shows that the list moves on from a disc track to an
    // ordinary file.
    EXPECT_TRUE(until([&] { return ask(dxamp::kGetListPosition) == 4; }));
    EXPECT_EQ(ask(dxamp::kGetPlayState), dxamp::kStatePlaying);
    EXPECT_TRUE(lengthIs(4));
}
