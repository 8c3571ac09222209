// Handing an activated file to its player: the play queue of the list's
// files of its kind, then the player's fields and its ReShow. A DVD goes to
// the video player without a queue.
#include <algorithm>
#include <string>

#include "core/busy.h"
#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "dbaccess/playqueue.h"
#include "library/browser/playlists.h"
#include "mediadb/mediatype.h"
#include "platform/drives/Drives.h"
#include "playerlink/protocol.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/StartUpServices.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace library {

namespace {

// The players count from 1 in a 16-bit field.
int16_t startPosition(int32_t position) {
    return int16_t(std::clamp(position, 0, 32767));
}

core::cWinamp* winamp() {
    return shell::winampController();
}

}  // namespace

void playlists::StopAllPlayers() {
    Frame1.setVisible(true);
    Frame1.ZOrder(0);
    Frame1.Refresh();
    if (auto* video = shell::formNamed<shell::ScreenForm>(core::form::kVideoPlayer)) {
        video->doquit();
    }
    if (auto* audio = shell::formNamed<shell::ScreenForm>(core::form::kAudioPlayer)) {
        audio->doquit();
    }
}

void playlists::playFile(int16_t type) {
    core::Settings& s = core::settings();
    const bool video = type == mediadb::code(mediadb::DbMediaType::Video);
    // The queue is also the resume list of the last activation: a disc taken
    // out calls the hand-over off before the queue is touched.
    if (BrowsingCD && !s.CDReady) {
        backToMediaRoot();
        return;
    }
    auto* audioPlayer = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    if (video ? !shell::screenAvailable(core::form::kVideoPlayer) : audioPlayer == nullptr) {
        core::WriteDebugLog(std::string("The screen ") +
                            (video ? core::form::kVideoPlayer : core::form::kAudioPlayer) +
                            " is not available");
        core::ClearBusy();
        lbLoading.setVisible(false);
        return;
    }

    const QueueKind kind = video ? QueueKind::Video : QueueKind::Audio;
    const runtime::Variant selected = UCListBox.GetSelectedSongNum();
    const PlayQueue queue = buildPlayQueue(
        kind, [this](int32_t row) { return UCListBox.GetFileNameListusercontrol(row); }, UCListBox.ilistCount,
        selected.isEmpty() ? -1 : selected.toLong(), CurrentSQL);
    QueueFile = queueFilePath(kind);
    if (const std::optional<runtime::Error> failed = writePlayQueue(queue)) {
        core::LogError("An error occured in playlists.runok ", *failed);
        fallBackToRoot(failed->number());
        return;
    }

    StopAllPlayers();
    if (video) {
        // The video player lets itself go when it is left: reached afresh.
        auto* videoPlayer = shell::screenFor<shell::VideoPlayerScreen>(core::form::kVideoPlayer);
        if (videoPlayer == nullptr) {
            core::ClearBusy();
            return;
        }
        videoPlayer->PlaylistFilename = QueueFile;
        videoPlayer->Listpos = startPosition(queue.startPosition);
        videoPlayer->ResumePlaying = false;
        videoPlayer->VolumeSerial = BrowsingCD ? core::GetVolumeSerial(s.CurrentBrowseDir) : -1;
        if (core::cWinamp* player = winamp();
            player != nullptr && (player->WinAMP_GetStatus() == "1" || s.SwappedFrom != 0)) {
            player->WinAMP_SCM(dxamp::kStop);
        }
        switchingform();
        videoPlayer->ReShow();
    } else {
        audioPlayer->MediaType = shell::mediatype::kPlayerProgram;
        audioPlayer->PlaylistFile = QueueFile;
        if (BrowsingCD) {
            drives::DriveSystem& d = drives::system();
            audioPlayer->PlaylistTitle = d.volumeLabel(d.driveOf(s.CurrentBrowseDir));
            audioPlayer->VolumeSerial = core::GetVolumeSerial(s.CurrentBrowseDir);
        } else {
            audioPlayer->PlaylistTitle = lblCurrentFolderStatus.caption();
            audioPlayer->VolumeSerial = -1;
        }
        audioPlayer->TrackNo = startPosition(queue.startPosition);
        audioPlayer->DidSwitchPlaylist = true;
        SaveBrowseHistory = true;
        switchingform();
        // From the player the library was swapped in for: restart it on the
        // new queue without showing it afresh.
        if (s.SwappedFrom != 0) {
            audioPlayer->ReDisplay();
        } else {
            audioPlayer->ReShow();
        }
    }
    core::ClearBusy();
}

void playlists::playDvd() {
    core::Settings& s = core::settings();
    if (!s.CDReady) {
        backToMediaRoot();
        return;
    }
    if (!shell::screenAvailable(core::form::kVideoPlayer)) {
        core::WriteDebugLog(std::string("The screen ") + core::form::kVideoPlayer + " is not available");
        core::ClearBusy();
        lbLoading.setVisible(false);
        return;
    }
    StopAllPlayers();
    auto* videoPlayer = shell::screenFor<shell::VideoPlayerScreen>(core::form::kVideoPlayer);
    if (videoPlayer == nullptr) {
        core::ClearBusy();
        return;
    }
    videoPlayer->PlayDVD = true;
    videoPlayer->VolumeSerial = core::GetVolumeSerial(s.CurrentBrowseDir);
    switchingform();
    videoPlayer->ReShow();
    core::ClearBusy();
}

void playlists::backToMediaRoot() {
    core::Settings& s = core::settings();
    Mode = shell::librarymode::kMediaBrowser;
    s.CurrentBrowseDir = s.MediaDir;
    // The list no longer shows the disc.
    BrowsingCD = false;
    BrowsingRemovable = false;
    Populate();
    core::ClearBusy();
}

}  // namespace library
