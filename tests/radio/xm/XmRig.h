/*
 * Runs a frmXMCtl against a scripted receiver without real time passing. Rig builds the ports and
 * settings, loads the controller and owns a repeating timer that cuts the bytes written to the
 * receiver's port into frames, keeps the payloads in `written` and sends back what `answer`
 * returns. That timer shares the controller's loop, so replies come as the clock moves, not inside
 * the write. The free functions build bare payloads; Rig wraps them in frames on the way in. Port
 * names are global, so Rig keeps a copy and puts it back at the end.
 */
#pragma once

// A controller on a simulated serial port, on the manual clock: the far
// side of the port answers what the controller writes through a table the
// test can change; the player and the settings page record what they get.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/comenum.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/serial/SimPorts.h"
#include "radio/xm/frames.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/XMSettingsLabels.h"
#include "support/ProgramFolder.h"

namespace xmtest {

using radio::xm::Bytes;
using Calls = std::vector<std::string>;

// A payload of `size` bytes starting with `head`.
inline Bytes payload(std::initializer_list<uint8_t> head, size_t size = 0) {
    Bytes p(head);
    // Grows only: a head longer than `size` is kept whole, and the default of 0 leaves it as it
    // is.
    if (p.size() < size) {
        p.resize(size, 0);
    }
    return p;
}

// Overwrites bytes already in `m` and neither grows it nor checks bounds, so at + text.size() must
// not pass m.size(). No closing zero is added; a short text is ended by the zeros of payload().
inline void put(Bytes& m, size_t at, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        m[at + i] = static_cast<uint8_t>(text[i]);
    }
}

inline Bytes powerOnReply(const std::string& id = "RADIO-ID") {
    Bytes m = payload({0x80}, 27);
    put(m, 19, id);
    return m;
}

inline Bytes signalReply(uint8_t signal, uint8_t antenna) {
    Bytes m = payload({0xC3, 0, 0, signal, antenna}, 26);
    m[24] = m[25] = 70;
    return m;
}

// The artist has 16 bytes, 41 to 56, and the title the last 16, 57 to 72. A longer artist would be
// overwritten by the title put after it, and a longer title would run past the end.
inline Bytes channelInfo(uint8_t ch, const std::string& name, const std::string& category = "Rock",
                         const std::string& artist = "", const std::string& title = "") {
    Bytes m = payload({0xA5, 0, 0, ch}, 73);
    put(m, 6, name);
    put(m, 24, category);
    put(m, 41, artist);
    put(m, 57, title);
    return m;
}

inline std::string HexDumpOf(const Bytes& b) {
    return radio::xm::HexDump(b);
}

// Logs into a list owned by the caller, which must outlive the player. The caption is stored too,
// so the controller reads back what it last showed; a test can set `artist` directly to start from
// a caption without logging a call.
struct RecordingPlayer : shell::AudioPlayerScreen {
    explicit RecordingPlayer(Calls& calls) : calls_(calls) {}
    void MuteLine(int16_t iLine, bool keep) override {
        calls_.push_back("MuteLine " + std::to_string(iLine) + (keep ? " keep" : ""));
    }
    void UnMuteLine(int16_t iLine) override { calls_.push_back("UnMuteLine " + std::to_string(iLine)); }
    void RestoreMuteState(int16_t iLine) override {
        calls_.push_back("RestoreMuteState " + std::to_string(iLine));
    }
    void UpdateChanInfo(int16_t ch, bool current) override {
        calls_.push_back("UpdateChanInfo " + std::to_string(ch) + (current ? " current" : ""));
    }
    void RemoveChannel(int16_t ch) override { calls_.push_back("RemoveChannel " + std::to_string(ch)); }
    std::string artistCaption() const override { return artist; }
    void showArtistCaption(const std::string& text) override {
        artist = text;
        calls_.push_back("artist " + text);
    }
    void doquit() override { calls_.push_back("doquit"); }
    std::string artist;
    Calls& calls_;
};

struct RecordingPage : ui::Form, shell::XMSettingsLabels {
    RecordingPage() : ui::Form(core::form::kFMXMSettings) {}
    void setXMStatus(const std::string& t) override { labels["lbXMStatus"] = t; }
    void setXMID(const std::string& t) override { labels["lblXMID"] = t; }
    void setXMPort(const std::string& t) override { labels["lbXMPort"] = t; }
    void setDebug(const std::string& t) override { labels["lbDebug"] = t; }
    void setSignalStrength(const std::string& t) override { labels["lblXMSigStrength"] = t; }
    void setSignalMeter(int percent) override { meter = percent; }
    void clearXMEnabled() override { xmEnabledCleared = true; }
    void refreshPage() override {}
    std::map<std::string, std::string> labels;
    int meter = -1;
    bool xmEnabledCleared = false;
};

class Rig {
public:
    // Ports 1 to 16 exist; the receiver hangs on `receiverPort` (0: none).
    explicit Rig(int receiverPort = 3) : receiverPort_(receiverPort) {
        auto& names = core::ComPortNames();
        savedNames_ = names;
        // Index n names port n, so 17 entries cover ports 1 to 16 and entry 0 stays blank.
        names.assign(17, "");
        for (int n = 1; n <= 16; ++n) {
            ports.addPort(n);
            names[n] = "Communications Port";
        }
        core::settings().XMAudioInput = 2;
        folder.write("settings.ini", "[xmpcr_tuner]\nport=3\ntimeout=1000\n");
        feeder_.setInterval(1);
        feeder_.setEnabled(true);
    }
    ~Rig() {
        // The controller goes while the loop, ports and player are still alive, and before the
        // port names change back.
        xm.reset();
        core::ComPortNames() = savedNames_;
    }

    void load() {
        xm = std::make_unique<radio::xm::frmXMCtl>(loop);
        xm->Load();
    }
    // Loaded and answered, the first signal reply in and the queue idle.
    void loadRunning() {
        load();
        loop.advance(std::chrono::milliseconds(300));
        // Makes written[0] the first command after this call, which tests index on. seen_ stays,
        // so start-up bytes are not read twice.
        written.clear();
    }
    // The receiver sends a message unasked.
    void send(const Bytes& message) {
        ports.receive(receiverPort_, toString(radio::xm::commandFrame(message)));
        loop.pumpPending();
    }
    void sendRaw(const std::string& bytes) {
        ports.receive(receiverPort_, bytes);
        loop.pumpPending();
    }
    void advance(int ms) { loop.advance(std::chrono::milliseconds(ms)); }
    std::string log() const { return folder.read("debug.log"); }
    // Codes of the commands written since the last clear ("10 02 07 ..." as payload dumps).
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        for (const Bytes& p : written) {
            out.push_back(radio::xm::HexDump(p));
        }
        return out;
    }

    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    serial::SimPorts ports;
    serial::ScopedSystem installed{ports};
    Calls calls;
    RecordingPlayer player{calls};
    std::unique_ptr<radio::xm::frmXMCtl> xm;
    // The payloads the controller wrote to the receiver's port, in order.
    std::vector<Bytes> written;
    // What the receiver answers to a payload; an empty list is silence.
    std::function<std::vector<Bytes>(const Bytes&)> answer = [](const Bytes& p) { return standardAnswer(p); };

    // A reply's code is the command's plus 0x80, as 0x43 gives 0xC3. The channel is echoed at byte
    // 4 for 0x10 and at byte 3 for 0x50.
    static std::vector<Bytes> standardAnswer(const Bytes& p) {
        switch (p.at(0)) {
            case 0x00:
                return {powerOnReply()};
            case 0x01:
                return {payload({0x81}, 3)};
            case 0x43:
                return {signalReply(1, 1)};
            case 0x10:
                return {payload({0x90, 0, 0, 0, p.at(2)}, 5)};
            case 0x50:
                return {payload({0xD0, 1, 0, p.at(1)}, 4)};
            case 0x31:
                return {payload({0xB1, 0, 0, 0, 'R', 'A', 'D', 'I', 'O', '-', 'I', 'D'}, 12)};
            // "25 09" asks for the next channel of a scan, and channel 0 in the answer ends the
            // scan at once. Otherwise the channel asked for comes back with an empty name.
            case 0x25:
                return {channelInfo(p.at(1) == 0x09 ? 0 : p.at(2), "")};
            default:
                return {};
        }
    }

private:
    static std::string toString(const Bytes& b) { return std::string(b.begin(), b.end()); }

    // Reads what the controller wrote to the receiver's port and answers
    // each whole frame.
    void feed() {
        if (receiverPort_ == 0) {
            return;
        }
        auto& state = ports.state(receiverPort_);
        if (!state.open) {
            // The position must fall back together with the buffer, or the first frames after a
            // reopening would be skipped.
            seen_ = 0;
            state.written.clear();
            return;
        }
        const std::string& w = state.written;
        // A frame is four bytes with the payload length last, the payload, then two closing bytes:
        // 5A A5 00 01 43 ED ED has length 1 and takes 1 + 6 = 7 bytes. A frame not yet whole waits
        // for a later tick.
        while (w.size() >= seen_ + 6) {
            const size_t length = static_cast<uint8_t>(w[seen_ + 3]);
            if (w.size() < seen_ + length + 6) {
                break;
            }
            const Bytes p(w.begin() + static_cast<std::ptrdiff_t>(seen_ + 4),
                          w.begin() + static_cast<std::ptrdiff_t>(seen_ + 4 + length));
            seen_ += length + 6;
            written.push_back(p);
            // Recorded but not answered, even when a test has its own `answer`.
            if (p.at(0) == 0x74) {
                continue;
            }
            for (const Bytes& reply : answer(p)) {
                ports.receive(receiverPort_, toString(radio::xm::commandFrame(reply)));
            }
        }
    }

    int receiverPort_;
    size_t seen_ = 0;
    std::vector<std::string> savedNames_;
    // Last member: built after, and destroyed before, the loop and the state its callback uses.
    event::Timer feeder_{loop, [this] { feed(); }};
};

}  // namespace xmtest
