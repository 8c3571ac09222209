#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "core/winamp.h"
#include "dxamp/wavfile.h"
#include "platform/event/EventLoop.h"
#include "platform/ipc/Window.h"
#include "platform/ipc/fake_window.h"
#include "platform/process/Process.h"
#include "playerlink/protocol.h"
#include "support/CdImage.h"
#include "support/ProgramFolder.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A program folder with dxamp in it (as the demo folder has it), its
// winamp.ini as the front end leaves it, null audio, and a folder of music
// whose file names a shell would have mangled.
class DxampProgram : public ::testing::Test {
protected:
    DxampProgram() {
        fs::create_symlink(DXAMP_PROGRAM, folder_.path() / core::kPlayerProgram);
        core::MakeWinampFile();
        for (auto [key, value] : {std::pair{"minimized", "1"}, {"pladv", "1"}, {"repeat", "1"}}) {
            core::WriteINI(core::appFile("winamp.ini"), "Winamp", key, value);
        }
        fs::create_directory(music_);
        testsupport::writeWav(track(0), 8.0);
        testsupport::writeWav(track(1), 8.0, 44100, 2);
        testsupport::writeWav(track(2), 8.0);
    }
    ~DxampProgram() override {
        // Whatever a test left running goes with it.
        if (auto h = ipc::findWindow(dxamp::kWindowClass)) {
            int32_t pid = ipc::windowProcessId(h);
            ipc::sendMessage(h, ipc::kWmCommand, dxamp::kClose, 0);
            process::waitUntil([&] { return !process::isRunning(pid); }, 5s);
        }
    }

    std::string track(int i) const {
        static const char* names[] = {"-01 first 'quoted' \"song\".wav", "02 $HOME; rm -rf x *.wav",
                                      "03 --ao=pulse.wav"};
        return (music_ / names[i]).string();
    }

    // Polls the player until `done` holds, at most `bound`.
    bool until(const std::function<bool()>& done, std::chrono::milliseconds bound = 5s) {
        return process::waitUntil(done, bound);
    }

    testsupport::ProgramFolder folder_;
    testsupport::TempDir runtime_;
    testsupport::ScopedEnv runtimeEnv_{"DRIVOLANTIX_RUNTIME_DIR", runtime_.path().string()};
    testsupport::ScopedEnv audioEnv_{"DXAMP_AO", "null"};
    fs::path music_ = folder_.path() / "my music";
    event::EventLoop loop_;
};

}  // namespace

TEST_F(DxampProgram, PlaysTheQueueAsTheAudioPlayerDrivesIt) {
    core::cWinamp w(loop_);
    EXPECT_FALSE(w.WinAMP_FindWindow());
    ASSERT_TRUE(w.WinAMP_Start());
    ASSERT_TRUE(w.WinAMP_FindWindow());
    EXPECT_GE(static_cast<uint32_t>(w.hWndWinAMP), 0x40000000u);
    EXPECT_EQ(w.WinAMP_GetVersion(), "2.95");
    EXPECT_EQ(w.WinAMP_GetStatus(), "0");
    EXPECT_EQ(w.WinAMP_GetTrackPosition(), -1);

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(w.WinAMP_OpenFile(track(i))) << track(i);
    }
    w.WinAMP_loadtracknum(1);
    EXPECT_EQ(w.WinAMP_gettracknum(), 1);
    w.WinAMP_SCM(dxamp::kPlay);
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
    // A play command waits only briefly for the file: on a slow disk its
    // length and bit rate follow a moment later.
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackLength() == 8; }));
    EXPECT_TRUE(until([&] { return w.WinAmp_GetBitRate() == "1411"; }));
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackPosition() >= 1; }));

    // Pause holds the position; play resumes from it.
    w.WinAMP_SCM(dxamp::kPause);
    EXPECT_EQ(w.WinAMP_GetStatus(), "2");
    int32_t held = w.WinAMP_GetTrackPosition();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(w.WinAMP_GetTrackPosition(), held);
    w.WinAMP_SCM(dxamp::kPlay);
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
    EXPECT_GE(w.WinAMP_GetTrackPosition(), held);
    EXPECT_EQ(w.WinAMP_gettracknum(), 1);

    w.WinAMP_SeekToPosition(5);
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackPosition() >= 5; }));
    w.WinAMP_SeekToPosition(9);  // past the end: nothing
    EXPECT_LT(w.WinAMP_GetTrackPosition(), 8);
    w.WinAMP_RW();
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackPosition() <= 2; }));

    w.WinAMP_SCM(dxamp::kNext);
    EXPECT_EQ(w.WinAMP_gettracknum(), 2);
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackLength() == 8; }));
    w.WinAMP_SCM(dxamp::kPrevious);
    w.WinAMP_SCM(dxamp::kPrevious);
    EXPECT_EQ(w.WinAMP_gettracknum(), 0);

    // Shuffle on: three nexts play every entry once.
    w.WinAMP_SCM(dxamp::kToggleShuffle);
    std::set<int32_t> played;
    for (int i = 0; i < 3; ++i) {
        w.WinAMP_SCM(dxamp::kNext);
        EXPECT_EQ(w.WinAMP_GetStatus(), "1");
        played.insert(w.WinAMP_gettracknum());
    }
    EXPECT_EQ(played, (std::set<int32_t>{0, 1, 2}));
    w.WinAMP_SCM(dxamp::kToggleShuffle);

    // Without a display the visualisation key changes nothing; nor do preferences.
    w.WinAMP_SCM(dxamp::kToggleVisualisation);
    w.WinAMP_SCM(dxamp::kPreferences);
    w.WinAMP_SetVolume(128);
    w.WinAMP_SetBalance(-64);
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");

    w.WinAMP_SCM(dxamp::kStop);
    EXPECT_EQ(w.WinAMP_GetStatus(), "0");
    EXPECT_EQ(w.WinAMP_GetTrackPosition(), -1);
    w.WinAMP_ClearPlaylist();
    w.WinAMP_SCM(dxamp::kPlay);
    EXPECT_EQ(w.WinAMP_GetStatus(), "0");

    int32_t pid = ipc::windowProcessId(static_cast<ipc::WindowHandle>(w.hWndWinAMP));
    w.WinAMP_SCM(dxamp::kClose);
    EXPECT_TRUE(until([&] { return !w.WinAMP_FindWindow(); }));
    EXPECT_EQ(w.hWndWinAMP, 0);
    EXPECT_TRUE(until([&] { return !process::isRunning(pid); }));
}

TEST_F(DxampProgram, AListFileBecomesItsEntriesAndTracksFollowOneAnother) {
    testsupport::writeWav(music_ / "short.wav", 1.0);
    const fs::path list = folder_.path() / "dx_audio.m3u";
    std::ofstream(list) << "# Road trip\n"
                        << track(0) << "\n"
                        << (music_ / "short.wav").string() << "\n"
                        << (music_ / "gone.wav").string() << "\n"
                        << track(2) << "\n";
    core::cWinamp w(loop_);
    // No player runs: the "/ADD" starts one, which begins with the list.
    ASSERT_TRUE(w.WinAMP_OpenFile(list.string()));
    ASSERT_TRUE(w.WinAMP_FindWindow());
    w.WinAMP_loadtracknum(2);
    EXPECT_EQ(w.WinAMP_gettracknum(), 2);
    w.WinAMP_loadtracknum(3);  // past the end of the three entries: nothing
    EXPECT_EQ(w.WinAMP_gettracknum(), 2);

    w.WinAMP_loadtracknum(1);
    w.WinAMP_SCM(dxamp::kPlay);
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackLength() == 1; }));
    EXPECT_TRUE(until([&] { return w.WinAMP_gettracknum() == 2; }));
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
    EXPECT_FALSE(w.WinAMP_OpenFile((music_ / "gone.wav").string()));
}

TEST_F(DxampProgram, CdTracksPlayFromTheSimulatedDriveTheEnvironmentNames) {
    // The front end's list of disc rows; the drive holds a disc of 1 s and 3 s tracks.
    auto image = testsupport::writeCdImage(music_, {1.0, 3.0});
    testsupport::ScopedEnv drivesEnv{"DRIVOLANTIX_DRIVES", "/media/cdrom0=" + image.cue.string()};
    const fs::path list = folder_.path() / "disc.m3u";
    std::ofstream(list) << "/media/cdrom0/Track02.cda\n/media/cdrom0/Track01.cda\n";
    core::cWinamp w(loop_);
    ASSERT_TRUE(w.WinAMP_OpenFile(list.string()));
    ASSERT_TRUE(w.WinAMP_FindWindow());
    w.WinAMP_loadtracknum(0);
    w.WinAMP_SCM(dxamp::kPlay);
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
    EXPECT_EQ(w.WinAMP_GetTrackLength(), 3);
    // A seek counts from the track's start too.
    w.WinAMP_SeekToPosition(2);
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackPosition() == 2; }));
    EXPECT_TRUE(until([&] { return w.WinAMP_gettracknum() == 1; }));
    EXPECT_TRUE(until([&] { return w.WinAMP_GetTrackLength() == 1; }));
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
}

TEST_F(DxampProgram, AKilledPlayerIsStartedAgain) {
    core::cWinamp w(loop_);
    ASSERT_TRUE(w.WinAMP_Start());
    ASSERT_TRUE(w.WinAMP_FindWindow());
    int32_t first = ipc::windowProcessId(static_cast<ipc::WindowHandle>(w.hWndWinAMP));
    ASSERT_GT(first, 0);
    // A second start finds the window and starts nothing.
    EXPECT_TRUE(w.WinAMP_Start());
    EXPECT_EQ(ipc::windowProcessId(ipc::findWindow(dxamp::kWindowClass)), first);

    ASSERT_EQ(::kill(first, SIGKILL), 0);
    // Its last threads may still hold the socket for a moment after it has ended.
    EXPECT_TRUE(until([&] { return !w.WinAMP_FindWindow(); }));
    EXPECT_EQ(w.WinAMP_GetStatus(), "0");

    ASSERT_TRUE(w.WinAMP_Start());
    ASSERT_TRUE(w.WinAMP_FindWindow());
    int32_t second = ipc::windowProcessId(static_cast<ipc::WindowHandle>(w.hWndWinAMP));
    EXPECT_NE(second, first);
    ASSERT_TRUE(w.WinAMP_OpenFile(track(0)));
    w.WinAMP_SCM(dxamp::kPlay);
    EXPECT_EQ(w.WinAMP_GetStatus(), "1");
}
