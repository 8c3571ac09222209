/*
 * Keeps the play list, its selected entry and, with shuffle on, a random walk over the entries.
 * The walk is a permutation of entry indices, and order_[walk_] matches position_ whenever the
 * list is not empty. Selecting, stepping and reshuffling therefore update both together. With
 * shuffle off the walk is empty and steps are plain arithmetic on position_.
 */
#include "dxamp/playlist.h"

#include <algorithm>
#include <numeric>

namespace dxamp {

Playlist::Playlist(uint32_t seed) : random_(seed) {}

void Playlist::append(std::string path) {
    entries_.push_back(std::move(path));
    // The lower bound is capped for the first entry, when order_ is still empty and walk_ + 1
    // would lie past its end.
    if (shuffle_) {
        // A new entry goes somewhere in what is still to come.
        std::uniform_int_distribution<size_t> where(std::min(walk_ + 1, order_.size()), order_.size());
        order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(where(random_)), size() - 1);
    }
}

void Playlist::clear() {
    entries_.clear();
    order_.clear();
    position_ = 0;
    walk_ = 0;
}

bool Playlist::select(int32_t index) {
    if (index < 0 || index >= size()) {
        return false;
    }
    position_ = index;
    if (shuffle_) {
        // Later steps go on from the chosen entry's place in the walk, so entries between are
        // passed over.
        auto it = std::find(order_.begin(), order_.end(), index);
        walk_ = static_cast<size_t>(it - order_.begin());
    }
    return true;
}

void Playlist::selectAt(size_t orderIndex) {
    walk_ = orderIndex;
    position_ = order_[walk_];
}

void Playlist::next() {
    if (empty()) {
        return;
    }
    if (shuffle_) {
        selectAt((walk_ + 1) % order_.size());
    } else {
        position_ = (position_ + 1) % size();
    }
}

void Playlist::previous() {
    if (empty()) {
        return;
    }
    if (shuffle_) {
        // Adding the size first keeps the unsigned sum from wrapping below zero: place 0 of 5
        // gives 4.
        selectAt((walk_ + order_.size() - 1) % order_.size());
    } else {
        position_ = (position_ + size() - 1) % size();
    }
}

std::optional<int32_t> Playlist::advance(bool repeat) {
    if (empty()) {
        return std::nullopt;
    }
    if (shuffle_) {
        if (walk_ + 1 < order_.size()) {
            selectAt(walk_ + 1);
        } else if (repeat) {
            // A fresh order for the next round, not starting with the entry just played.
            int32_t last = position_;
            reshuffle();
            // reshuffle() puts the selected entry first, so the swap sends it to the end: 2,0,1
            // becomes 1,0,2.
            if (order_.size() > 1 && order_.front() == last) {
                std::swap(order_.front(), order_.back());
            }
            selectAt(0);
        } else {
            return std::nullopt;
        }
        return position_;
    }
    if (position_ + 1 < size()) {
        ++position_;
    } else if (repeat) {
        position_ = 0;
    } else {
        return std::nullopt;
    }
    return position_;
}

void Playlist::setShuffle(bool on) {
    shuffle_ = on;
    order_.clear();
    walk_ = 0;
    if (on) {
        reshuffle();
    }
}

void Playlist::reshuffle() {
    order_.resize(entries_.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::shuffle(order_.begin(), order_.end(), random_);
    auto it = std::find(order_.begin(), order_.end(), position_);
    if (it != order_.end()) {
        std::iter_swap(order_.begin(), it);
    }
    walk_ = 0;
}

}  // namespace dxamp
