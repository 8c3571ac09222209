// The player's XM mode: entering it from the source button, and keeping the
// channel rows in step with what the receiver reports.
#include <chrono>
#include <optional>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "core/winamp.h"
#include "platform/runtime/Convert.h"
#include "playerlink/protocol.h"
#include "players/audio/clockline.h"
#include "players/audio/playmp3.h"
#include "radio/xmlogo.h"
#include "shell/screens/ExtAppToolsScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/XMChannelInfo.h"
#include "shell/screens/XMControlForm.h"

namespace players {

namespace {

using namespace std::chrono_literals;

// Null when there is no such screen, so callers test the result before using it.
shell::XMControlForm* receiver() {
    return shell::formNamed<shell::XMControlForm>(core::form::kXMControl);
}

void receiverNotAvailable() {
    core::WriteDebugLog(std::string("The screen ") + core::form::kXMControl + " is not available");
}

// The receiver's reply time-out, as its controller reads it.
std::chrono::milliseconds replyTimeout() {
    // A time-out of zero or less falls back to 4000 ms.
    const int16_t ms =
        core::ReadINI(core::settingsFile(), "xmpcr_tuner", "timeout", core::iniInteger).toInteger();
    return std::chrono::milliseconds(ms > 0 ? ms : 4000);
}

// The row's list text: the number (unless hidden), name and artist, each
// followed by " - ".
std::string rowArtist(int16_t iChan, const std::string& name, const std::string& artist) {
    // Channel 20 with name "Jazz" and artist "Trio" gives "20 - Jazz - Trio - ", or "Jazz - Trio -
    // " with numbers hidden.
    const std::string number = core::settings().hideXMChanNo ? std::string() : std::to_string(iChan) + " - ";
    return number + name + " - " + artist + " - ";
}

// A pending standby ends with the receiver's answer; a receiver that never
// answers must not hold the screen, so the wait also ends when the
// controller gives the receiver up or goes, and after twice its time-out.
void waitForStandby(event::EventLoop& loop) {
    // Looks the screen up anew on each check instead of keeping a pointer, because the screen can
    // go while the wait lets the loop run.
    const auto pending = [] {
        const shell::XMControlForm* x = receiver();
        return x != nullptr && x->loaded() && x->powerOn && x->requestStandby;
    };
    // With the fallback time-out this is 8000 ms.
    const auto bound = 2 * replyTimeout();
    if (!core::WaitWhile(loop, pending, 1ms, bound)) {
        core::WriteDebugLog("The XM receiver did not answer its standby request within " +
                            std::to_string(bound.count()) + " ms: the player goes on");
    }
}

}  // namespace

// Takes the player from its present source to the radio. The order matters: the old source is
// saved and stopped first, then the receiver is made ready, then the mode changes, and only then
// is the list filled.
void playmp3::SwitchToXM() {
    core::Settings& s = core::settings();
    // Called while MediaType, PlaylistFile and the title still describe the old source; all of
    // them are overwritten below.
    SaveAudioData(0);
    bShuffle = false;
    lblShuffle.setVisible(false);
    if (s.bTSModeEnabled) {
        showSkinPicture(TSshuffleBtn, "shuffle.gif");
    }
    UpdateScreen();
    if (core::cWinamp* amp = winamp(); amp != nullptr && amp->WinAMP_GetStatus() == "1") {
        amp->WinAMP_SCM(dxamp::kStop);
    }
    LastXMChannel =
        core::ReadINI(core::settingsFile(), "xmpcr_tuner", "CurrentChannel", core::iniInteger).toInteger();
    // A missing screen is logged and the mode is entered all the same. A powered receiver may
    // still owe a standby answer, so that is waited for; one not yet loaded is loaded now. A
    // loaded receiver without power needs nothing here.
    if (shell::XMControlForm* xm = receiver(); xm == nullptr) {
        receiverNotAvailable();
    } else if (xm->powerOn && xm->loaded()) {
        waitForStandby(loop());
    } else if (!xm->loaded()) {
        xm->Load();
    }
    // Set before the list is loaded: UpdateChanInfo drops channel reports in any other mode.
    MediaType = shell::mediatype::kXmRadio;
    currentMode = MediaType;
    SetMediaTypeIcon();
    UCListBox.ClearAllArrays();
    closePopUpBars();
    const std::string presets =
        core::ReadINI(core::settingsFile(), "xmpcr_tuner", "PresetList", core::iniText).toString();
    DidSwitchPlaylist = false;
    // An empty PlaylistFile has a meaning later: UpdateChanInfo then adds a row for each new
    // channel reported. With a preset list, channels not on it are left out.
    if (runtime::trimBlanks(presets).empty()) {
        PlaylistTitle = "XM Satellite Radio";
        PlaylistFile.clear();
    } else {
        PlaylistFile = presets;
        PlaylistTitle =
            core::ReadINI(core::settingsFile(), "xmpcr_tuner", "ListTitle", core::iniText).toString();
    }
    lbPlayListTitle.setCaption(PlaylistTitle);
    // XMAudioInput is a line number as UnMuteLine takes it; a value outside 1 to 3 opens nothing.
    UnMuteLine(s.XMAudioInput);
    LoadPlaylist();
    Label1.setCaption(radioplayer::clockLine());
}

// Brings one channel's row up to date, adding it if need be, and for the tuned channel also the
// playing mark and the title labels. Reports are ignored outside XM mode and while the channel
// list is loading.
void playmp3::UpdateChanInfo(int16_t iChan, bool bCurrent) {
    if (MediaType != shell::mediatype::kXmRadio || LoadingChannelList) {
        return;
    }
    core::trap("Error occured in Playmp3.UpdateChanInfo  ", [&] {
        const core::XMChannel info = shell::xmChannelInfo().channel(iChan);
        // The channel number as text is the key of a row, and RemoveChannel looks rows up by the
        // same text.
        const std::string tag = std::to_string(iChan);
        const shell::XMControlForm* xm = receiver();
        const bool tuned = xm != nullptr && xm->xmChannel == iChan;
        const int32_t idx = UCListBox.MatchItem(tag);
        if (idx < 0) {
            if (!PlaylistFile.empty()) {
                return;
            }
            const std::string logo = radio::GetXMLogo(iChan);
            // Emptied first, so a channel without a readable logo doesn't get the icon of the one
            // before.
            picChanIcon = ui::Picture();
            bool logoReadable = false;
            if (!logo.empty()) {
                if (std::optional<ui::Picture> pic = ui::Picture::load(logo)) {
                    picChanIcon = std::move(*pic);
                    logoReadable = true;
                } else {
                    core::WriteDebugLog("The xm logo " + logo + " is not a picture");
                }
            }
            // If either title or artist is missing, both show as "No Data" in the new row.
            const bool noData = info.ChanTitle.empty() || info.ChanArtist.empty();
            UCListBox.AddItem(rowArtist(iChan, info.ChanName, noData ? "No Data" : info.ChanArtist),
                              noData ? "No Data" : info.ChanTitle, tag, picChanIcon);
            const int32_t row = UCListBox.MatchItem(tag);
            // Redraws only when the new row falls in the visible part: with a start of 10 and 8
            // visible, rows 10 to 18.
            if (row >= UCListBox.pStartItem && row <= UCListBox.pStartItem + UCListBox.pMaxVisible) {
                UCListBox.ReDrawList();
            }
            picChanIcon = ui::Picture();
            if (!tuned) {
                return;
            }
            // A new row for the tuned channel is selected even if bCurrent is false.
            UCListBox.SelectItem(row);
            UCListBox.CurrentSong = row;
            UCListBox.ReDrawList();
            showChannelPlaying(iChan, info);
            if (logoReadable) {
                DrawCover(logo);
            }
            return;
        }
        // bCurrent moves the selection only; the playing mark below depends on what the receiver
        // is tuned to.
        if (bCurrent) {
            UCListBox.SelectItem(idx);
        }
        UCListBox.RplartistListItem(idx, rowArtist(iChan, info.ChanName, info.ChanArtist));
        UCListBox.RplTitleListItem(idx, info.ChanTitle);
        if (!tuned) {
            return;
        }
        UCListBox.CurrentSong = idx;
        UCListBox.ReDrawList();
        showChannelPlaying(iChan, info);
        pushToScreenInFront();
    });
}

void playmp3::RemoveChannel(int16_t iChan) {
    // Without numbering: the other rows keep their channel texts.
    if (const int32_t idx = UCListBox.MatchItem(std::to_string(iChan)); idx >= 0) {
        UCListBox.RemoveItem(idx, false);
    }
}

void playmp3::showChannelPlaying(int16_t iChan, const core::XMChannel& info) {
    ScrollTitle(info.ChanTitle);
    FitArtistLabel(info.ChanArtist);
    lblBitRate.setCaption("XM" + std::to_string(iChan) + " - " + info.ChanName);
}

// Passes the new texts on when one of these two screens is in front; with another screen in front
// nothing is done.
void playmp3::pushToScreenInFront() {
    const std::string& front = core::settings().CurrentForm;
    if (front == core::form::kExtAppTools) {
        if (auto* bar = shell::formNamed<shell::ExtAppToolsScreen>(core::form::kExtAppTools)) {
            bar->SetExtAppText();
        } else {
            core::WriteDebugLog(std::string("The screen ") + core::form::kExtAppTools + " is not available");
        }
    } else if (front == core::form::kGps) {
        if (auto* gps = shell::formNamed<shell::GpsScreen>(core::form::kGps)) {
            gps->SetfrmGPSText();
            gps->ReDrawStatus();
        } else {
            core::WriteDebugLog(std::string("The screen ") + core::form::kGps + " is not available");
        }
    }
}

}  // namespace players
