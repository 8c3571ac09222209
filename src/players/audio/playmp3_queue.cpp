/*
 * Fills the list for the current mode and, for files, hands the queue to the player program.
 * LoadPlaylist clears the list, sets the row from TrackNo and picks the loader by MediaType.
 * loadFileRows reads the queue file and adds its tracks through AddTrackRow. If DidSwitchPlaylist
 * is set, it also writes the rows to a list file, starts the player program on it and waits until
 * it reports playing. If that fails it calls doquit and returns false, and LoadPlaylist then
 * leaves the screen alone.
 */
#include <chrono>
#include <filesystem>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "dbaccess/queuereader.h"
#include "platform/event/EventLoop.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "players/audio/playmp3.h"
#include "players/audio/playmp3_queue.h"

namespace players {

namespace {

// The player program's commands and the play state that means playing.
constexpr int32_t kStop = 40047;
constexpr int32_t kPlay = 40045;
constexpr const char* kPlaying = "1";
// The wait for the player to report playing: 100 rounds of 50 ms.
constexpr int kPlayWaits = 100;
constexpr std::chrono::milliseconds kPlayWaitStep{50};

}  // namespace

std::string playlistRowsFile() {
    return core::appFile(kRowsFileName);
}

// Gives one path per line, each ended by CR and LF, the last one included. An empty list gives
// empty text.
std::string rowsFileText(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) {
        // The player program takes a relative entry from the list's folder;
        // the row was found from the working folder.
        const std::filesystem::path p(path);
        text.append(p.is_relative() ? std::filesystem::absolute(p).string() : path);
        text.append("\r\n");
    }
    return text;
}

void playmp3::LoadPlaylist() {
    core::trap("Error occured in Playmp3.LoadPlaylist  ", [&] {
        // Holds the busy state for the whole load, which lets messages run while it waits for the
        // player program.
        core::BusyScope busy;
        UCListBox.ClearAllArrays();
        UCListBox.hideArtist = false;
        UCListBox.ReDrawList();
        FitArtistLabel("");
        // TrackNo counts from 1 and list rows from 0, so track 1 selects row 0.
        ilistSel = static_cast<int16_t>(TrackNo - 1);

        const bool haveFile = MediaType != 0 && core::FileExists(PlaylistFile);
        // XM goes on without a queue file, and loadChannelRows is told whether there is one. The
        // other modes end here with an empty list on view.
        if (!haveFile && MediaType != shell::mediatype::kXmRadio) {
            UpdateScreen();
            lbLoading.setVisible(false);
            UCListBox.setVisible(true);
            return;
        }
        bool finish = true;
        switch (MediaType) {
            case shell::mediatype::kPlayerProgram:
                finish = loadFileRows();
                break;
            case shell::mediatype::kXmRadio:
                loadChannelRows(haveFile);
                break;
            case shell::mediatype::kFmRadio:
                loadPresetRows();
                break;
            default:
                break;
        }
        // False means that doquit has already been called, so the loading label and the list are
        // not touched again.
        if (!finish) {
            return;
        }
        lbLoading.setVisible(false);
        UCListBox.setVisible(true);
    });
}

bool playmp3::loadFileRows() {
    UCListBox.hideArtist = core::settings().hideDupeArtist;
    const std::optional<library::AudioQueue> queue =
        library::readAudioQueue(PlaylistFile, TrackNo, loop().clock());
    if (queue) {
        for (const library::QueueTrack& t : queue->tracks) {
            AddTrackRow(static_cast<int16_t>(t.number), t.artist, t.title, t.path);
        }
        // The track to resume is not in the queue as read, so the seek to CurrentPosition further
        // down must not happen.
        if (queue->resumeLost) {
            ResumePlaying = false;
        }
    }
    // The queue has not changed, so only the list is rebuilt and the player program is left to
    // play on.
    if (!DidSwitchPlaylist) {
        UCListBox.CurrentSong = ilistSel;
        UCListBox.LoadList();
        UCListBox.SelectItem(ilistSel);
        UpdateScreen();
        return true;
    }

    UCListBox.CurrentSong = ilistSel;
    UCListBox.LoadList();
    UCListBox.SelectItem(ilistSel, false, true);
    PlayingRow = ilistSel;
    const std::string selected = UCListBox.GetSelectedFileName();

    // The player program gets the rows themselves, so that its entry
    // numbers are the rows' indexes whatever the list file held.
    std::vector<std::string> rows;
    // Taken back from the list and not from the queue, because AddTrackRow can leave a track out
    // and the numbers would then no longer match.
    for (int32_t i = 0; i < UCListBox.ilistCount; ++i) {
        rows.push_back(UCListBox.GetFileNameListusercontrol(i));
    }
    const std::string rowsFile = playlistRowsFile();
    profile::replaceFileAtomically(rowsFile, rowsFileText(rows));

    core::cWinamp* amp = winamp();
    if (amp != nullptr) {
        // The order matters: the old list is stopped and cleared before the new file opens, and
        // the entry can be chosen only once its list is loaded. ilistSel serves as the entry
        // number because both count from 0.
        amp->WinAMP_SCM(kStop);
        amp->WinAMP_ClearPlaylist();
        amp->WinAMP_OpenFile(rowsFile);
        amp->WinAMP_loadtracknum(ilistSel);
        amp->WinAMP_SCM(kPlay);
    }
    // Gives up after 100 waits of 50 ms, about five seconds. A missing controller is not an error
    // by itself; the loop keeps asking until the time is up.
    for (int waits = 1;; ++waits) {
        core::LetMessagesRun(loop(), kPlayWaitStep);
        if (waits >= kPlayWaits) {
            core::WriteDebugLog("Winamp did not respond to play request in playmp3 form load");
            doquit();
            return false;
        }
        // What ran inside the wait may have taken the controller away.
        amp = winamp();
        if (amp != nullptr && amp->WinAMP_GetStatus() == kPlaying) {
            break;
        }
    }

    // The loop above ends normally only with a controller in hand, so amp is not null here. The
    // seek waits until playing is reported.
    if (ResumePlaying && CurrentPosition != 0) {
        amp->WinAMP_SeekToPosition(CurrentPosition);
        core::WriteDebugLog("resume to position " + std::to_string(CurrentPosition) + " of current track");
    }
    // A queue with a volume serial shows the media type icon in place of a cover.
    if (VolumeSerial != -1 && VolumeSerial != 0) {
        SetMediaTypeIcon();
    } else {
        ShowCoverArt(selected);
    }
    UpdateScreen();
    return true;
}

void playmp3::AddTrackRow(int16_t n, const std::string& artist, const std::string& title,
                          const std::string& path) {
    // A row that cannot be made is left out; the load goes on.
    (void)core::attempt([&] {
        const size_t dot = path.rfind('.');
        const std::string ext =
            dot == std::string::npos ? std::string() : runtime::toLowerAscii(path.substr(dot));
        // Extensions other than .wma and .cda, or none at all, get the MP3 picture.
        const ui::Picture& pic = ext == ".wma" ? WMApic1 : ext == ".cda" ? CDApic1 : MP3pic1;
        const std::string prefix =
            core::settings().numberedList && n != 0 ? std::to_string(n) + " - " : std::string();
        std::string a = artist;
        std::string t = title;
        // A track without an artist shows its title in the artist's place, with no dash. With
        // numbering on, track 3 gives "3 - Artist - " and the title apart from it, or just "3 -
        // Title". Number 0 gets no prefix.
        if (a.empty()) {
            a = std::move(t);
            t.clear();
        }
        if (!t.empty()) {
            a += " - ";
        }
        UCListBox.AddItem(prefix + a, t, path, pic);
    });
}

}  // namespace players
