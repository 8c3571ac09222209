// The channel list editor's XM side and the hand-over of a channel list to
// the audio player, which then plays XM radio through it.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "dbaccess/queuereader.h"
#include "library/browser/playlists.h"
#include "library/itemtags.h"
#include "platform/event/EventLoop.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "shell/FormSet.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/XMChannelInfo.h"

namespace library {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAllChannelsTitle = "XM Satellite Radio";

// The list handed to the audio player, in the program folder.
std::string currentListPath() {
    return core::appFile("xm_current.lst");
}

}  // namespace

void playlists::EditXMChannelList(const std::string& ListPath) {
    lbLoading.setVisible(true);
    ShowingListFile = false;
    SavedHeading = lblCurrentFolderStatus.caption();
    SavedMode = Mode;
    // The new-list row's bare ".xcl" names no file, whatever the folder holds.
    std::optional<std::string> text;
    std::string file;
    if (ListPath != ".xcl") {
        file = profile::resolveFileName(ListPath).string();
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            text = profile::readFileText(file);
            if (!text) {
                core::WriteDebugLog("The channel list cannot be read: " + file);
            }
        }
    }
    setHeading(text ? "Edit XM Channel List " : "Build XM Channel List ");
    Frame1.setVisible(true);
    Frame1.Refresh();
    DoLayout(shell::librarymode::kPlaylistEditing);
    Frame1.setVisible(false);
    Mode = shell::librarymode::kPlaylistEditing;
    UCListBox2.ClearAllArrays();
    // Saved under its own name, the list replaces this file; a new one names none.
    CurrentListFile.clear();
    if (text) {
        const shell::XMChannelInfo& table = shell::xmChannelInfo();
        for (const int16_t n : parseXmChannels(*text)) {
            const core::XMChannel info = table.channel(n);
            if (info.ChanValid) {
                addXmShortRow(UCListBox2, n, info.ChanName);
            }
        }
        CurrentListFile = file;
    }
    UCListBox2.LoadList();
    UCListBox.ClearAllArrays();
    ShowXMChannels();
    UCListBox.SelectItem(0);
    UCListBox.LoadList();
}

void playlists::addXmChannel(const std::string& tag) {
    if (!tag.starts_with(kTagXmChannel)) {
        return;
    }
    const std::optional<int16_t> channel =
        parseXmChannelLine(std::string_view(tag).substr(kTagXmChannel.size()));
    if (!channel) {
        return;
    }
    for (int32_t i = 0; i < UCListBox2.ilistCount; ++i) {
        if (UCListBox2.GetFileNameListusercontrol(i) == tag) {
            return;
        }
    }
    // The notice left by removing the last channel would make the list a
    // play list when it is saved.
    if (UCListBox2.ilistCount == 1 && UCListBox2.GetArtistListusercontrol(0).starts_with("<No V")) {
        UCListBox2.ClearAllArrays();
    }
    addXmShortRow(UCListBox2, *channel, shell::xmChannelInfo().channel(*channel).ChanName);
    UCListBox2.LoadList();
    UCListBox2.SelectItem(UCListBox2.ilistCount, true);
}

void playlists::PlayXMList(int32_t Row, bool AllChannels) {
    core::Settings& s = core::settings();
    auto* audioPlayer = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    if (audioPlayer == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + core::form::kAudioPlayer + " is not available");
        core::ClearBusy();
        return;
    }
    if (!AllChannels) {
        std::string text;
        for (int32_t i = 1; i < UCListBox.ilistCount; ++i) {
            const std::string tag = UCListBox.GetFileNameListusercontrol(i);
            if (tag.find(kTagEdit) != std::string::npos) {
                // The list file's own row: the player's position counts channels.
                text += tag;
                --Row;
            } else {
                text += runtime::replaceAll(tag, kTagXmChannel, "");
            }
            text += "\r\n";
        }
        profile::replaceFileAtomically(currentListPath(), text);
    }
    Frame1.setVisible(true);
    Frame1.ZOrder(0);
    Frame1.Refresh();
    if (auto* video = shell::formNamed<shell::ScreenForm>(core::form::kVideoPlayer)) {
        video->doquit();
    }
    // XM playing goes on: the player only changes channel and list.
    if (audioPlayer->MediaType != shell::mediatype::kXmRadio) {
        audioPlayer->doquit();
    }
    audioPlayer->MediaType = shell::mediatype::kXmRadio;
    if (AllChannels) {
        audioPlayer->PlaylistFile.clear();
        audioPlayer->PlaylistTitle = kAllChannelsTitle;
    } else {
        audioPlayer->PlaylistFile = currentListPath();
        audioPlayer->PlaylistTitle = lblCurrentFolderStatus.caption();
    }
    loop_.pumpPending();
    audioPlayer->TrackNo = int16_t(std::clamp(Row, 0, 32767));
    audioPlayer->DidSwitchPlaylist = true;
    SaveBrowseHistory = true;
    switchingform();
    if (s.SwappedFrom != 0) {
        audioPlayer->ReDisplay();
    } else {
        audioPlayer->ReShow();
    }
    core::ClearBusy();
}

}  // namespace library
