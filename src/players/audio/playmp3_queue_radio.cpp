/*
 * Fills the player's list for the two radio modes and keeps its selected row in step with what is
 * tuned. The loaders take XM channels from PlaylistFile or by counting through the numbers, and FM
 * presets from PlaylistFile. They store the channel number or frequency text as a row's file name,
 * and runok later parses that text to tune, so it must stay a plain number. The rows are added
 * before LoadList, and a selection follows it.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "dbaccess/queuereader.h"
#include "players/audio/playmp3.h"
#include "radio/fmband.h"
#include "radio/xmlogo.h"
#include "shell/screens/XMChannelInfo.h"

namespace players {

// Channels that are not valid get no row, so a row index is not a channel number; finding a
// channel again has to go by its number text.
void playmp3::loadChannelRows(bool fromFile) {
    LoadingChannelList = true;
    UCListBox.ClearAllArrays();
    std::vector<int16_t> channels;
    if (fromFile) {
        // A list that cannot be read counts as an empty one: no rows are added and the load goes
        // on.
        channels = library::readXmChannels(PlaylistFile).value_or(std::vector<int16_t>{});
    } else {
        // Channel 0 is the receiver's own, never a station.
        for (int16_t ch = 1; ch <= library::kLastXmChannel; ++ch) {
            channels.push_back(ch);
        }
    }
    const shell::XMChannelInfo& xm = shell::xmChannelInfo();
    const bool hideNumber = core::settings().hideXMChanNo;
    for (const int16_t ch : channels) {
        const core::XMChannel info = xm.channel(ch);
        if (!info.ChanValid) {
            continue;
        }
        // A channel without a logo shows the one before it.
        if (const std::string logo = radio::GetXMLogo(ch); !logo.empty()) {
            // A logo file that fails to load also leaves picChanIcon as it was, so the row gets
            // the previous picture.
            if (std::optional<ui::Picture> pic = ui::Picture::load(logo)) {
                picChanIcon = std::move(*pic);
            }
        }
        const std::string number = std::to_string(ch);
        // Channel 8 named A with artist B gives "8 - A - B - ", or "A - B - " with the number
        // hidden. The number still goes into the row as its file name, because tuning depends on
        // it.
        const std::string artist =
            (hideNumber ? std::string() : number + " - ") + info.ChanName + " - " + info.ChanArtist + " - ";
        UCListBox.AddItem(artist, info.ChanTitle, number, picChanIcon);
    }

    if (DidSwitchPlaylist) {
        // After a switch ilistSel already holds the wanted row, so LastXMChannel is not consulted.
        UCListBox.CurrentSong = ilistSel;
        UCListBox.LoadList();
        UCListBox.SelectItem(ilistSel, false, true);
        PlayingRow = ilistSel;
    } else {
        UCListBox.LoadList();
        // Zero stands for no remembered channel, and then no row is selected here.
        if (LastXMChannel != 0) {
            int32_t row = UCListBox.MatchItem(std::to_string(LastXMChannel));
            if (row < 0) {
                // The second row, or the only one.
                row = UCListBox.ilistCount > 1 ? 1 : 0;
            }
            UCListBox.SelectItem(row);
        }
    }
    LoadingChannelList = false;
    // Tunes the selected row; runok returns at once if that row has no file name.
    runok();
}

// Gives the first row whose text parses to exactly mhz, or -1. Text that does not parse equals no
// number and is passed over. The comparison has no tolerance, so Freq must be rounded before it
// gets here.
int32_t playmp3::presetRow(double mhz) const {
    for (int32_t row = 0; row < UCListBox.ilistCount; ++row) {
        if (radio::ParseFrequency(UCListBox.GetFileNameListusercontrol(row)) == mhz) {
            return row;
        }
    }
    return -1;
}

// Moves the selection without calling runok, since the receiver is already on this frequency. A
// frequency with no row leaves the selection where it was.
void playmp3::followTunedStation() {
    const int32_t row = presetRow(Freq);
    if (row < 0) {
        return;
    }
    ilistSel = static_cast<int16_t>(row);
    UCListBox.CurrentSong = row;
    UCListBox.SelectItem(row);
}

void playmp3::loadPresetRows() {
    const core::Settings& s = core::settings();
    const std::string freqText = radio::FormatFrequency(Freq);
    bool tunedIsListed = false;
    const std::vector<library::FmPreset> presets =
        library::readPresets(PlaylistFile, s.minfreq, s.maxfreq).value_or(std::vector<library::FmPreset>{});
    for (const library::FmPreset& preset : presets) {
        UCListBox.AddItem(preset.label, {}, preset.freqText, MP3pic1);
        if (preset.freq != Freq) {
            continue;
        }
        tunedIsListed = true;
        // The row just added is the last one: for the third preset ilistCount is 3, ilistSel 2 and
        // TrackNo 3. If two presets share the frequency, the later one stays selected.
        ilistSel = static_cast<int16_t>(UCListBox.ilistCount - 1);
        TrackNo = static_cast<int16_t>(ilistSel + 1);
        UCST.ScrollText(preset.label, static_cast<uint32_t>(s.HeadingBarForegroundClr), s.Titlefontsize,
                        s.Titlefontname, s.Titlefontitalic, s.Titlefontbold, backgroundPath(), UCST.left(),
                        UCST.top());
        PushNowPlaying();
        FitArtistLabel(freqText + " MHz");
    }
    // A frequency that is no preset gets a row of its own at the end, so ilistSel points at a real
    // row even when the preset file gave nothing.
    if (!tunedIsListed) {
        UCListBox.AddItem(freqText + " MHz", {}, freqText, MP3pic1);
        ilistSel = static_cast<int16_t>(UCListBox.ilistCount - 1);
        TrackNo = static_cast<int16_t>(ilistSel + 1);
    }
    UCListBox.CurrentSong = ilistSel;
    UCListBox.LoadList();
    UCListBox.SelectItem(ilistSel);
    ShowCoverArt(freqText);
}

}  // namespace players
