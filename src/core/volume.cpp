/*
 * Reads and sets the volume and mute controls of the first mixer device. The constructor opens the
 * mixer and looks up each record's control id and range into controls_; the public getters and
 * setters then go through read, write, readMute or writeMute with their record. Those wrap the
 * mixer call in trap and pass its outcome to noteResult. The outcome travels in rc_, which holds
 * only the latest call's result, so it has to be examined before the next call.
 */
#include "core/volume.h"

#include "core/debuglog.h"
#include "core/endprogram.h"
#include "core/fatal.h"
#include "platform/mixer/Mixer.h"
#include "platform/ui/MessageBox.h"

namespace core {

namespace {

constexpr int32_t kMixerError = 1;  // any failing mixer call

std::string where(const char* member) {
    return std::string("An error occured in cVolume.") + member + "  ";
}

}  // namespace

cVolume::cVolume() {
    mixer_ = mixer::system().open(0);
    if (!mixer_) {
        ui::MsgBox("No sound card detected.  You must install a sound card.", ui::vbCritical,
                   "Hardware Problem");
        ReportFatalError("No Sound Card Detected  ", "You Must install a sound card", 0);
        End();
    }
    // A line that is not found does not stop the loop; its entry in controls_ is simply not
    // filled. noteResult takes an id of 0 as a missing line.
    for (int r = kMaster; r <= kWaveMute; ++r) {
        GetVolumeControl(static_cast<Record>(r));
    }
    // A second opening takes over from the first; when it fails, the first
    // one stays in use.
    if (auto again = mixer::system().open(0)) {
        // The ids and ranges found through the first opening are kept and used with this one; both
        // open device 0.
        mixer_ = std::move(again);
    } else {
        ui::MsgBox("Unable to open the requested device.", ui::vbCritical,
                   "Drivolantix - Mixercontrol Failure");
    }
}

cVolume::~cVolume() = default;

bool cVolume::GetVolumeControl(Record record) {
    static constexpr mixer::Line kLines[] = {mixer::Line::Master,      mixer::Line::Microphone,
                                             mixer::Line::LineIn,      mixer::Line::CompactDisc,
                                             mixer::Line::Synthesizer, mixer::Line::Wave};
    // This relies on the order of Record: six volume records first, then the mutes for the same
    // lines in the same order. With kMasterMute at 6, record 8 gives 8 % 6 = 2, the line input,
    // and counts as a mute.
    const auto line = kLines[record % 6];
    const auto kind = record < kMasterMute ? mixer::Control::Volume : mixer::Control::Mute;
    auto info = mixer_->findControl(line, kind);
    if (!info) {
        rc_ = kMixerError;
        return false;
    }
    rc_ = 0;
    controls_[record] = {info->id, info->minimum, info->maximum};
    return true;
}

bool cVolume::SetVolumeControl(uint32_t id, int32_t value) {
    rc_ = mixer_->setValue(id, value) ? 0 : kMixerError;
    return rc_ == 0;
}

// A failed read returns 0, just like a control that really stands at 0; only rc_ tells the two
// apart.
int32_t cVolume::Wert(uint32_t id) {
    auto v = mixer_->value(id);
    rc_ = v ? 0 : kMixerError;
    return v.value_or(0);
}

bool cVolume::GetMute(uint32_t id) {
    // Only the value 1 counts as muted, so a failed read reports not muted.
    return Wert(id) == 1;
}

bool cVolume::SetMute(uint32_t id, bool mute) {
    return SetVolumeControl(id, mute ? 1 : 0);
}

int32_t cVolume::read(const char* member, Record record) {
    // Declared outside the lambda so that there is a result, 0, when trap catches an error before
    // the value arrives.
    int32_t v = 0;
    trap(where(member), [&] {
        v = Wert(controls_[record].id);
        // Must follow the mixer call directly, as it judges the rc_ that call left behind.
        noteResult(member, record, false);
    });
    return v;
}

void cVolume::write(const char* member, Record record, int32_t value) {
    trap(where(member), [&] {
        // The returned bool can be ignored because rc_ carries the same answer to noteResult.
        SetVolumeControl(controls_[record].id, value);
        noteResult(member, record, true);
    });
}

bool cVolume::readMute(const char* member, Record record) {
    bool v = false;
    trap(where(member), [&] {
        v = GetMute(controls_[record].id);
        noteResult(member, record, false);
    });
    return v;
}

void cVolume::writeMute(const char* member, Record record, bool mute) {
    trap(where(member), [&] {
        SetMute(controls_[record].id, mute);
        noteResult(member, record, true);
    });
}

void cVolume::noteResult(const char* member, Record record, bool writing) {
    // A line the device lacks fails every call by design: nothing to tell.
    if (controls_[record].id == 0) {
        return;
    }
    // Reading and writing are tracked apart: after "VolumeLevel (read)" has been logged, the first
    // failing "VolumeLevel (write)" is still logged.
    std::string kind = std::string(member) + (writing ? " (write)" : " (read)");
    if (rc_ == 0) {
        // A success clears the mark, so a later failure of the same kind is logged anew.
        failing_.erase(kind);
        return;
    }
    // A mixer that has gone fails every volume key and every tick: the first
    // failure of each kind is enough.
    if (failing_.insert(kind).second) {
        WriteDebugLog("The mixer call cVolume." + kind + " failed; the value was " +
                      (writing ? "not set" : "not read") + ". Logged once until it succeeds again.");
    }
}

int32_t cVolume::bound(const char*, Record record, bool upper) {
    // Answers from the stored range without a mixer call, so it neither changes rc_ nor logs
    // anything.
    return upper ? controls_[record].maximum : controls_[record].minimum;
}

int32_t cVolume::VolumeMin() {
    return bound("VolumeMin", kMaster, false);
}
int32_t cVolume::MicMin() {
    return bound("MicMin", kMic, false);
}
int32_t cVolume::LineMin() {
    return bound("LineMin", kLine, false);
}
int32_t cVolume::CDMin() {
    return bound("CDMin", kCD, false);
}
int32_t cVolume::WaveMin() {
    return bound("WaveMin", kWave, false);
}
int32_t cVolume::SynMin() {
    return bound("SynMin", kSyn, false);
}
int32_t cVolume::VolumeMax() {
    return bound("VolumeMax", kMaster, true);
}
int32_t cVolume::MicMax() {
    return bound("MicMax", kMic, true);
}
int32_t cVolume::LineMax() {
    return bound("LineMax", kLine, true);
}
int32_t cVolume::CDMax() {
    return bound("CDMax", kCD, true);
}
int32_t cVolume::SynMax() {
    return bound("SynMax", kSyn, true);
}
int32_t cVolume::WaveMax() {
    return bound("WaveMax", kWave, true);
}

int32_t cVolume::VolumeLevel() {
    // The name passed on serves both the error text and the log entry. The getter and setter of a
    // level share it, and noteResult's suffix separates them.
    return read("VolumeLevel", kMaster);
}
int32_t cVolume::MicLevel() {
    return read("MicLevel", kMic);
}
int32_t cVolume::LineLevel() {
    return read("LineLevel", kLine);
}
int32_t cVolume::SynLevel() {
    return read("SynLevel", kSyn);
}
int32_t cVolume::WaveLevel() {
    return read("WaveLevel", kWave);
}
int32_t cVolume::CDLevel() {
    return read("CDLevel", kCD);
}
void cVolume::MicLevel(int32_t v) {
    // The value goes to the mixer as given; it is not fitted to MicMin and MicMax here, and the
    // same is true of the other level setters.
    write("MicLevel", kMic, v);
}
void cVolume::LineLevel(int32_t v) {
    write("LineLevel", kLine, v);
}
void cVolume::CDLevel(int32_t v) {
    write("CDLevel", kCD, v);
}
void cVolume::SynLevel(int32_t v) {
    write("SynLevel", kSyn, v);
}
void cVolume::WaveLevel(int32_t v) {
    write("WaveLevel", kWave, v);
}
void cVolume::VolumeLevel(int32_t v) {
    write("VolumeLevel", kMaster, v);
}

bool cVolume::VolumeMute() {
    // A mute is a control of its own with its own id, so muting does not go through the line's
    // volume record.
    return readMute("VolumeMute", kMasterMute);
}
bool cVolume::MikrofonMute() {
    return readMute("MikrofonMute", kMicMute);
}
bool cVolume::LineMute() {
    return readMute("LineMute", kLineMute);
}
bool cVolume::CompactDiscMute() {
    return readMute("CompactDiscMute", kCDMute);
}
bool cVolume::SynthesizerMute() {
    return readMute("SynthesizerMute", kSynMute);
}
bool cVolume::WaveMute() {
    return readMute("WaveMute", kWaveMute);
}
void cVolume::VolumeMute(bool m) {
    writeMute("VolumeMute", kMasterMute, m);
}
void cVolume::MikrofonMute(bool m) {
    writeMute("MikrofonMute", kMicMute, m);
}
void cVolume::LineMute(bool m) {
    writeMute("LineMute", kLineMute, m);
}
void cVolume::CompactDiscMute(bool m) {
    writeMute("CompactDiscMute", kCDMute, m);
}
void cVolume::SynthesizerMute(bool m) {
    writeMute("SynthesizerMute", kSynMute, m);
}
void cVolume::WaveMute(bool m) {
    writeMute("WaveMute", kWaveMute, m);
}

}  // namespace core
