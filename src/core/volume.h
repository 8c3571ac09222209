#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace mixer {
class Mixer;
}

namespace core {

// The system mixer (mixer device 0): level, bounds and mute of the master,
// microphone, line-in, CD, synthesizer and wave lines. Creating one without
// a mixer device shows the hardware message, makes the fatal report and
// ends the program. A line the device lacks reads 0 and ignores writes.
class cVolume {
public:
    cVolume();
    ~cVolume();
    cVolume(const cVolume&) = delete;
    cVolume& operator=(const cVolume&) = delete;

    int32_t VolumeMin();
    int32_t MicMin();
    int32_t LineMin();
    int32_t CDMin();
    int32_t WaveMin();
    int32_t SynMin();
    int32_t VolumeMax();
    int32_t MicMax();
    int32_t LineMax();
    int32_t CDMax();
    int32_t SynMax();
    int32_t WaveMax();

    int32_t VolumeLevel();
    int32_t MicLevel();
    int32_t LineLevel();
    int32_t SynLevel();
    int32_t WaveLevel();
    int32_t CDLevel();
    void MicLevel(int32_t New_Volume);
    void LineLevel(int32_t New_Volume);
    void CDLevel(int32_t New_Volume);
    void SynLevel(int32_t New_Volume);
    void WaveLevel(int32_t New_Volume);
    void VolumeLevel(int32_t New_Volume);

    bool VolumeMute();
    bool MikrofonMute();
    bool LineMute();
    bool CompactDiscMute();
    bool SynthesizerMute();
    bool WaveMute();
    void VolumeMute(bool New_Mute);
    void MikrofonMute(bool New_Mute);
    void LineMute(bool New_Mute);
    void CompactDiscMute(bool New_Mute);
    void SynthesizerMute(bool New_Mute);
    void WaveMute(bool New_Mute);

    // The level meters are not measured: nothing asks for them.
    int32_t MaxVolumeMeterInput() { return 0; }
    int32_t MinVolumeMeterInput() { return 0; }
    int32_t MaxVolumeMeterOutput() { return 0; }
    int32_t MinVolumeMeterOutput() { return 0; }
    int32_t CurrentVolumeMeterOutput() { return 0; }
    int32_t CurrentVolumeMeterInput() { return 0; }

    // The last mixer call's result: 0 when it succeeded.
    int32_t lastResult() const noexcept { return rc_; }

private:
    // The twelve records: volumes of master, microphone, line, CD,
    // synthesizer, wave, then their mutes.
    enum Record {
        kMaster,
        kMic,
        kLine,
        kCD,
        kSyn,
        kWave,
        kMasterMute,
        kMicMute,
        kLineMute,
        kCDMute,
        kSynMute,
        kWaveMute
    };
    struct Control {
        uint32_t id = 0;
        int32_t minimum = 0;
        int32_t maximum = 0;
    };

    bool GetVolumeControl(Record record);
    bool SetVolumeControl(uint32_t id, int32_t value);
    int32_t Wert(uint32_t id);
    bool GetMute(uint32_t id);
    bool SetMute(uint32_t id, bool mute);

    int32_t read(const char* member, Record record);
    void write(const char* member, Record record, int32_t value);
    bool readMute(const char* member, Record record);
    void writeMute(const char* member, Record record, bool mute);
    int32_t bound(const char* member, Record record, bool upper);
    // Logs a failed call on a control the device has, once per member and
    // direction until that call succeeds again.
    void noteResult(const char* member, Record record, bool writing);

    std::unique_ptr<mixer::Mixer> mixer_;
    std::array<Control, 12> controls_{};
    int32_t rc_ = 0;
    std::set<std::string> failing_;
};

}  // namespace core
