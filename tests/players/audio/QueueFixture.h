#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "MediaTree.h"
#include "PlayerFixture.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "platform/ado/Connection.h"
#include "shell/screens/XMChannelInfo.h"

namespace testsupport {

// The player with its list laid out (the layout is another group's), media
// files of its own and an XM channel table.
struct QueueFixture : PlayerFixture {
    QueueFixture() {
        core::Settings& s = core::settings();
        s.ScaleFactorY = 1.0f;
        s.ListSpacing = "3";
        start();
        controls::UCListBox& list = player->UCListBox;
        list.move({0, 0, 400, 100});
        list.SetiMaxVis({}, 0, 0, 12, 15, {}, {}, true);
        list.move({0, 0, 400, 8 * list.rowHeight()});
        list.SetiMaxVis({}, 0, 0, 12, 15, {}, {}, true);
        dxamp.clear();  // the version asked when the window was found
    }
    ~QueueFixture() {
        library::dbRS().Close();
        library::dbConn().Close();
    }

    // An MP3 file under the media folder; its full path.
    std::string song(const std::string& name, const std::string& title = "T",
                     const std::string& artist = "A") {
        const std::string path = (media() / name).string();
        mediatree::writeFile(path, mediatree::mp3(title, artist, "Rock"));
        return path;
    }

    // Hands over the queue as the library does for a new list.
    void handOver(const std::string& text, int16_t trackNo = 1) {
        f.folder.write("dx_audio.m3u", text);
        player->MediaType = 3;
        player->PlaylistFile = queuePath();
        player->TrackNo = trackNo;
        player->DidSwitchPlaylist = true;
    }

    // The rows as "artist | title => file".
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        const controls::UCListBox& list = player->UCListBox;
        for (int32_t i = 0; i < list.ilistCount; ++i) {
            out.push_back(list.GetArtistListusercontrol(i) + " | " + list.GetTitleListusercontrol(i) +
                          " => " + list.GetFileNameListusercontrol(i));
        }
        return out;
    }
    std::vector<std::string> rowFiles() const {
        std::vector<std::string> out;
        const controls::UCListBox& list = player->UCListBox;
        for (int32_t i = 0; i < list.ilistCount; ++i) {
            out.push_back(list.GetFileNameListusercontrol(i));
        }
        return out;
    }
};

// An XM channel table for the tests: the channels given, each with a name,
// an artist and a title made from its number.
struct FakeXMChannels : shell::XMChannelInfo {
    explicit FakeXMChannels(std::vector<int16_t> valid) : valid_(std::move(valid)) {}
    core::XMChannel channel(int16_t ch) const override {
        core::XMChannel c;
        for (const int16_t v : valid_) {
            if (v == ch) {
                const std::string n = std::to_string(ch);
                c.ChanName = "Name" + n;
                c.ChanArtist = "Artist" + n;
                c.ChanTitle = "Song" + n;
                c.ChanValid = true;
            }
        }
        return c;
    }
    std::vector<int16_t> valid_;
    runtime::Installed<shell::XMChannelInfo>::Scope installed{*this};
};

}  // namespace testsupport
