#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "layout/skinfo.h"
#include "platform/mixer/Mixer.h"
#include "platform/ui/Picture.h"

// What the transport, volume and favourites tests share.
namespace testsupport {

// How often the player program received the command.
inline int commandCount(const FakeDxamp& dxamp, int32_t command) {
    const auto r = dxamp.received();
    return static_cast<int>(std::count(r.begin(), r.end(), std::to_string(command)));
}

// Rows "Artist n - " / "Title n" / "<media>/song<n>.mp3", loaded, row `selected` chosen.
inline void fillRows(PlayerFixture& p, int rows, int selected = 0) {
    auto& list = p.player->UCListBox;
    list.move({0, 60, 600, 300});
    list.SetiMaxVis({}, 0, 900, 12, 15, {}, {});
    for (int n = 0; n < rows; ++n) {
        list.AddItem("Artist " + std::to_string(n) + " - ", "Title " + std::to_string(n),
                     (p.media() / ("song" + std::to_string(n) + ".mp3")).string());
    }
    list.LoadList();
    list.SelectItem(selected);
}

inline std::filesystem::path skinFile(const std::string& name) {
    return std::filesystem::path(layout::SkinFolder()) / name;
}

// The control shows the skin's picture of that name (same pixels).
inline bool showsSkinPicture(const ui::ImageControl& control, const std::string& name) {
    const auto expected = ui::Picture::load(skinFile(name));
    const ui::Picture& shown = control.picture();
    if (!expected || !shown.hasBitmap() || shown.width() != expected->width() ||
        shown.height() != expected->height()) {
        return false;
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.image().pixel(x, y) != expected->image().pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// A mixer whose master range a test chooses, that keeps every value
// written to it, and that can ignore writes as a failing card does. It does
// not clamp, so a value outside the range shows.
class RecordingMixers final : public mixer::MixerSystem {
public:
    struct State {
        int32_t maximum = 65535;
        bool ignoreWrites = false;
        std::map<uint32_t, int32_t> values;
        std::vector<std::pair<uint32_t, int32_t>> writes;
    };
    static constexpr uint32_t kMasterVolume = 1;
    static constexpr uint32_t kWaveVolume = 11;

    explicit RecordingMixers(int32_t maximum) : state_(std::make_shared<State>()) {
        state_->maximum = maximum;
    }

    State& state() { return *state_; }
    int32_t master() const { return state_->values[kMasterVolume]; }
    void setMaster(int32_t v) { state_->values[kMasterVolume] = v; }
    // Volume values written outside 0..maximum.
    std::vector<int32_t> outOfRange() const {
        std::vector<int32_t> out;
        for (auto [id, v] : state_->writes) {
            if (id % 2 == 1 && (v < 0 || v > state_->maximum)) {
                out.push_back(v);
            }
        }
        return out;
    }

    std::unique_ptr<mixer::Mixer> open(int index) override {
        return index == 0 ? std::make_unique<Device>(state_) : nullptr;
    }

private:
    // Volumes have odd ids (1 master ... 11 wave), mutes the even id after.
    class Device final : public mixer::Mixer {
    public:
        explicit Device(std::shared_ptr<State> s) : state_(std::move(s)) {}
        std::optional<mixer::ControlInfo> findControl(mixer::Line line, mixer::Control control) override {
            const uint32_t id =
                1 + 2 * static_cast<uint32_t>(line) + (control == mixer::Control::Mute ? 1 : 0);
            if (control == mixer::Control::Mute) {
                return mixer::ControlInfo{id, 0, 1};
            }
            return mixer::ControlInfo{id, 0, line == mixer::Line::Master ? state_->maximum : 65535};
        }
        std::optional<int32_t> value(uint32_t id) override { return state_->values[id]; }
        bool setValue(uint32_t id, int32_t v) override {
            state_->writes.emplace_back(id, v);
            if (!state_->ignoreWrites) {
                state_->values[id] = v;
            }
            return true;
        }

    private:
        std::shared_ptr<State> state_;
    };
    std::shared_ptr<State> state_;
};

}  // namespace testsupport
