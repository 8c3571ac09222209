#pragma once

#include <cstdint>

namespace radio {

// The audio player's source button: which mode a press leads to from the
// mode playing, by the radios enabled and the radio that comes first.
enum class Leave { None, TurnOffFM, StandbyXM };
enum class ButtonPicture { Unchanged, FM, XM, Player };
enum class Enter { None, FM, XM, Audio };

struct ModeStep {
    Leave leave = Leave::None;
    ButtonPicture picture = ButtonPicture::Unchanged;
    Enter enter = Enter::None;
    bool operator==(const ModeStep&) const = default;
};

// mediaType: 1 FM, 2 XM, 3 files; firstRadio: 0 FM, 1 XM. A situation the
// cycle does not know (no radio, a first radio other than 0 or 1 with both
// enabled, the player unused) changes nothing, not even the radio playing.
ModeStep NextMode(int32_t mediaType, bool xmEnabled, bool fmEnabled, int32_t firstRadio);

// The picture that shows where the next press leads, for the mode playing.
ButtonPicture ButtonFor(int32_t mediaType, bool xmEnabled, bool fmEnabled, int32_t firstRadio);

}  // namespace radio
