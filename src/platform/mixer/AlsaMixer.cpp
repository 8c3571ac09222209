/*
 * Opens a sound card's ALSA simple mixer and maps each line and control pair to an element and a
 * direction, playback or capture. AlsaMixers::open() picks the device and hands its handle to an
 * AlsaMixer. From then on findControl(), value() and setValue() all go through binding(), which
 * looks an element up on first use and remembers it. Callers see a mute as 1, while ALSA's switch
 * is 1 when sound passes, so both value() and setValue() invert it.
 */
#include "platform/mixer/AlsaMixer.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mixer {

namespace {

struct MixerCloser {
    void operator()(snd_mixer_t* m) const noexcept { snd_mixer_close(m); }
};
using MixerHandle = std::unique_ptr<snd_mixer_t, MixerCloser>;

// Returns a loaded mixer, or null if any step fails.
MixerHandle openByName(const std::string& name) {
    snd_mixer_t* raw = nullptr;
    if (snd_mixer_open(&raw, 0) < 0) {
        return nullptr;
    }
    // Owned before the next steps, so that each early return closes the mixer.
    MixerHandle h(raw);
    // The order matters: attach the device, register the simple element class, then load the
    // elements. A mixer that loads but holds no element counts as a failure, which lets open()
    // fall back from "default" to the card.
    if (snd_mixer_attach(raw, name.c_str()) < 0 || snd_mixer_selem_register(raw, nullptr, nullptr) < 0 ||
        snd_mixer_load(raw) < 0 || snd_mixer_first_elem(raw) == nullptr) {
        return nullptr;
    }
    return h;
}

// Names in order of preference: binding() takes the first element that exists and has the wanted
// control.
std::vector<const char*> elementNames(Line line) {
    switch (line) {
        case Line::Master:
            return {"Master", "Speaker", "PCM"};
        case Line::Microphone:
            return {"Mic"};
        case Line::LineIn:
            return {"Line"};
        case Line::CompactDisc:
            return {"CD"};
        case Line::Synthesizer:
            return {"Synth"};
        case Line::Wave:
            return {"PCM"};
    }
    return {};
}

class AlsaMixer final : public Mixer {
public:
    explicit AlsaMixer(MixerHandle h) : handle_(std::move(h)) {}

    std::optional<ControlInfo> findControl(Line line, Control control) override {
        // Ids run from 1 to 12, two for each line, and binding() reverses this sum. Microphone is
        // 1 and Mute is 1, so its mute has the id 1 * 2 + 1 + 1 = 4.
        const uint32_t id = static_cast<uint32_t>(line) * 2 + static_cast<uint32_t>(control) + 1;
        const Binding* b = binding(id);
        if (b == nullptr) {
            return std::nullopt;
        }
        // These bounds stand for a mute; a volume replaces them with the element's own range.
        long lo = 0, hi = 1;
        if (control == Control::Volume) {
            if (b->capture) {
                snd_mixer_selem_get_capture_volume_range(b->elem, &lo, &hi);
            } else {
                snd_mixer_selem_get_playback_volume_range(b->elem, &lo, &hi);
            }
        }
        return ControlInfo{id, static_cast<int32_t>(lo), static_cast<int32_t>(hi)};
    }

    std::optional<int32_t> value(uint32_t id) override {
        const Binding* b = binding(id);
        if (b == nullptr) {
            return std::nullopt;
        }
        // ALSA answers from values it keeps in memory; handling the pending events first brings in
        // changes made by other programs.
        snd_mixer_handle_events(handle_.get());
        // One channel stands for the whole control, as setValue() sets them all alike.
        const auto ch = SND_MIXER_SCHN_FRONT_LEFT;
        if (b->control == Control::Volume) {
            long v = 0;
            int rc = b->capture ? snd_mixer_selem_get_capture_volume(b->elem, ch, &v)
                                : snd_mixer_selem_get_playback_volume(b->elem, ch, &v);
            return rc < 0 ? std::nullopt : std::optional<int32_t>(static_cast<int32_t>(v));
        }
        int on = 0;
        int rc = b->capture ? snd_mixer_selem_get_capture_switch(b->elem, ch, &on)
                            : snd_mixer_selem_get_playback_switch(b->elem, ch, &on);
        return rc < 0 ? std::nullopt : std::optional<int32_t>(on ? 0 : 1);
    }

    bool setValue(uint32_t id, int32_t v) override {
        const Binding* b = binding(id);
        if (b == nullptr) {
            return false;
        }
        if (b->control == Control::Volume) {
            long lo = 0, hi = 0;
            if (b->capture) {
                snd_mixer_selem_get_capture_volume_range(b->elem, &lo, &hi);
            } else {
                snd_mixer_selem_get_playback_volume_range(b->elem, &lo, &hi);
            }
            // With a range of 0 to 87, a request for 100 sets 87 and one for -5 sets 0.
            const long level = std::clamp<long>(v, lo, hi);
            return (b->capture ? snd_mixer_selem_set_capture_volume_all(b->elem, level)
                               : snd_mixer_selem_set_playback_volume_all(b->elem, level)) >= 0;
        }
        // Any value but 0 mutes, by turning the switch off.
        const int on = v == 0 ? 1 : 0;
        return (b->capture ? snd_mixer_selem_set_capture_switch_all(b->elem, on)
                           : snd_mixer_selem_set_playback_switch_all(b->elem, on)) >= 0;
    }

private:
    struct Binding {
        snd_mixer_elem_t* elem;
        Control control;
        bool capture;
    };
    // Ids stand for a line and a control, the same in every opening of the device.
    const Binding* binding(uint32_t id) {
        if (id == 0 || id > 12) {
            return nullptr;
        }
        // References into a std::map survive later insertions, so a pointer returned earlier stays
        // good.
        if (auto it = bindings_.find(id); it != bindings_.end()) {
            return &it->second;
        }
        // Id 4 gives (4 - 1) / 2 = 1, Microphone, and (4 - 1) % 2 = 1, Mute.
        const Line line = static_cast<Line>((id - 1) / 2);
        const Control control = static_cast<Control>((id - 1) % 2);
        // The search runs separately for each control, so a line's volume and mute may belong to
        // different elements.
        for (const char* name : elementNames(line)) {
            snd_mixer_selem_id_t* sid = nullptr;
            snd_mixer_selem_id_alloca(&sid);
            snd_mixer_selem_id_set_name(sid, name);
            snd_mixer_elem_t* elem = snd_mixer_find_selem(handle_.get(), sid);
            if (elem == nullptr) {
                continue;
            }
            const bool playback = control == Control::Volume ? snd_mixer_selem_has_playback_volume(elem)
                                                             : snd_mixer_selem_has_playback_switch(elem);
            const bool capture = control == Control::Volume ? snd_mixer_selem_has_capture_volume(elem)
                                                            : snd_mixer_selem_has_capture_switch(elem);
            if (playback || capture) {
                // Playback wins where an element has both directions; capture is used only without
                // it.
                return &bindings_.emplace(id, Binding{elem, control, !playback}).first->second;
            }
        }
        return nullptr;
    }

    // Owns the elements that bindings_ points to.
    MixerHandle handle_;
    std::map<uint32_t, Binding> bindings_;
};

}  // namespace

// Walks the cards in ALSA's order, since their numbers may have gaps: with cards 0 and 2, index 1
// opens "hw:2". Without any card the result is null before "default" is tried.
std::unique_ptr<Mixer> AlsaMixers::open(int index) {
    int card = -1;
    for (int i = 0; i <= index; ++i) {
        if (snd_card_next(&card) < 0 || card < 0) {
            return nullptr;
        }
    }
    MixerHandle h = index == 0 ? openByName("default") : nullptr;
    if (!h) {
        h = openByName("hw:" + std::to_string(card));
    }
    if (!h) {
        return nullptr;
    }
    return std::make_unique<AlsaMixer>(std::move(h));
}

}  // namespace mixer
