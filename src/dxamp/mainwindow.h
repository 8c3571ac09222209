#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dxamp/playlist.h"
#include "dxamp/winampini.h"
#include "platform/ipc/Protocol.h"

namespace dxamp {

class Player;

// The window of class "Winamp v1.x": answers the requests and carries out
// the commands of the front end, one message at a time, over the play list
// and the player.
class MainWindow {
public:
    // `visualisation`: the drawing filter to show, nullopt when there is no
    // display to show it on.
    MainWindow(Player& player, const WinampSettings& settings, std::optional<std::string> visualisation,
               uint32_t seed);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The endpoint's handler.
    int32_t handle(const ipc::Message& message);

    // Appends a file to the play list; a list file appends its entries.
    // Returns the number of entries added.
    int32_t addFile(const std::string& path);

    // Called once the close command has been carried out.
    std::function<void()> onClose;

    const Playlist& playlist() const noexcept { return playlist_; }

private:
    enum class State { Stopped, Playing, Paused };

    int32_t request(int32_t id, int32_t data);
    void command(int32_t id);

    void play();
    // Plays the entry; one that cannot be opened is passed over as at its
    // end, at most once round the list.
    void startAt(int32_t index);
    // Opens one entry in the player: a file, or a CD track ("Track03.cda")
    // from the disc in its drive.
    bool playEntry(const std::string& entry);
    void stopPlayback();
    void onEnded(bool finished);
    void toggleVisualisation();

    int32_t positionMs() const;
    int32_t lengthSeconds() const;

    Player& player_;
    WinampSettings settings_;
    std::optional<std::string> visualisation_;
    Playlist playlist_;
    State state_ = State::Stopped;
    int32_t playing_ = -1;  // the entry the player holds
    int32_t failures_ = 0;  // entries that failed in a row
    bool visualising_ = false;
    std::array<int32_t, 11> eq_{};  // bands 0-9 and the preamplifier, 0-63
    int32_t eqBand_ = 0;
};

}  // namespace dxamp
