#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/settings.h"
#include "players/audio/playmp3.h"
#include "support/ProgramFolder.h"

namespace testsupport {

// The player with the verbs the status timer and the now-playing texts hand
// work to (leaving, volume, seeking) recorded instead of run.
struct StatusRecordingPlayer : players::playmp3 {
    using playmp3::playmp3;
    std::vector<std::string> calls;
    void doquit() override { calls.push_back("doquit"); }
    void VolUp() override { calls.push_back("VolUp"); }
    void VolDown() override { calls.push_back("VolDown"); }
    void DoFF(const std::string&) override { calls.push_back("DoFF"); }
    void DoRW(const std::string&) override { calls.push_back("DoRW"); }
};

// The player fixture with a recording player, its status timer running.
struct StatusFixture : PlayerFixture {
    explicit StatusFixture(ui::Size screen = {800, 480}) : PlayerFixture(screen) {
        factories[core::form::kAudioPlayer] = [this] {
            return std::make_unique<StatusRecordingPlayer>(f.loop);
        };
        start();
        rec = static_cast<StatusRecordingPlayer*>(player);
    }
    // The loop's wall clock at that local time of 7 March 2005.
    void at(int hour, int minute, int second = 0) {
        f.clock.setWall(ProgramFolder::localTime(2005, 3, 7, hour, minute, second));
    }
    void running() { player->Timer2.setEnabled(true); }
    // The list laid out three rows high and filled: one row per file name,
    // its list text (artist) and title made from the index.
    void rows(const std::vector<std::string>& files) {
        controls::UCListBox& list = player->UCListBox;
        core::settings().ListSpacing = "3";
        list.move({0, 0, 400, 100});
        list.SetiMaxVis({}, 0, 0, 12, 15, {}, {}, true);
        list.move({0, 0, 400, 3 * list.rowHeight()});
        list.SetiMaxVis({}, 0, 0, 12, 15, {}, {}, true);
        list.ClearAllArrays();
        for (size_t i = 0; i < files.size(); ++i) {
            list.AddItem("Row " + std::to_string(i), "Title " + std::to_string(i), files[i]);
        }
        list.LoadList();
    }

    StatusRecordingPlayer* rec = nullptr;
};

// The scrolling title's text without the blanks a scrolling text carries.
inline std::string title(const players::playmp3& player) {
    std::string text = player.UCST.Text();
    return text.erase(text.find_last_not_of(' ') + 1);
}

// An MP3 file whose ID3v2.3 tag carries a title, an artist and, when given,
// an attached picture.
inline std::string mp3WithPicture(const std::string& title, const std::string& artist,
                                  const std::string& picture = {}) {
    auto frame = [](const std::string& id, const std::string& data) {
        const auto n = static_cast<uint32_t>(data.size());
        return id + std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + std::string(2, '\0') +
               data;
    };
    std::string body =
        frame("TIT2", std::string(1, '\0') + title) + frame("TPE1", std::string(1, '\0') + artist);
    if (!picture.empty()) {
        body += frame("APIC", std::string("\0image/jpeg\0\x03\0", 14) + picture);
    }
    const auto size = static_cast<uint32_t>(body.size());
    return std::string("ID3\x03\0\0", 6) +
           std::string{char((size >> 21) & 0x7F), char((size >> 14) & 0x7F), char((size >> 7) & 0x7F),
                       char(size & 0x7F)} +
           body + std::string(64, '\xff');
}

}  // namespace testsupport
