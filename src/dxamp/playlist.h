#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace dxamp {

// The play list: entries in the order added, the selected entry, and with
// shuffle on a random order to walk them in.
class Playlist {
public:
    explicit Playlist(uint32_t seed);

    void append(std::string path);
    void clear();

    int32_t size() const noexcept { return static_cast<int32_t>(entries_.size()); }
    bool empty() const noexcept { return entries_.empty(); }
    const std::string& entry(int32_t index) const { return entries_.at(static_cast<size_t>(index)); }

    // The selected entry from 0; 0 for an empty list.
    int32_t position() const noexcept { return position_; }
    // Selects an entry; false (and nothing changed) when out of range.
    bool select(int32_t index);

    // The driver's next and previous: wrap around at the ends.
    void next();
    void previous();
    // The end of a track: selects the entry to play next and returns it, or
    // nullopt at the end of the list without repeat.
    std::optional<int32_t> advance(bool repeat);

    bool shuffle() const noexcept { return shuffle_; }
    void setShuffle(bool on);

private:
    // A new random order that starts with the selected entry.
    void reshuffle();
    void selectAt(size_t orderIndex);

    std::vector<std::string> entries_;
    int32_t position_ = 0;
    bool shuffle_ = false;
    std::vector<int32_t> order_;  // with shuffle: the walk; order_[walk_] == position_
    size_t walk_ = 0;
    std::mt19937 random_;
};

}  // namespace dxamp
