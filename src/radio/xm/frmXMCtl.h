#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "controls/mscomm.h"
#include "core/settings.h"
#include "platform/event/Clock.h"
#include "platform/event/Timer.h"
#include "radio/xm/ReceiveQueue.h"
#include "radio/xm/frames.h"
#include "shell/screens/XMControlForm.h"

namespace event {
class EventLoop;
}
namespace shell {
class AudioPlayerScreen;
class XMSettingsLabels;
}  // namespace shell

namespace radio::xm {

// The XM receiver's control form: finds the receiver on a serial port and
// powers it on at load, paces the commands one at a time on its timer,
// polls signal, current channel and line-up, and keeps the channel table
// and the player in step with what the receiver says.
class frmXMCtl final : public shell::XMControlForm {
public:
    explicit frmXMCtl(event::EventLoop& loop);
    ~frmXMCtl() override;

    void PowerDown() override;
    void SetStandbyXM() override;
    void SetChannel(int16_t iChannel) override;

    // What the controller keeps to itself, for the tests.
    struct State {
        bool clearToSend = true;
        std::optional<event::SteadyTime> lastSendTick;  // empty: no reply outstanding
        bool retrying = false;
        int16_t initStep = 0;
        bool searchAllPorts = false;
        bool portScanning = false;
        bool abortRequested = false;
        bool channelChangePending = false;
        bool scanning = false;
        bool infoRequestPending = false;
        int16_t monitorChannel = 0;
        event::SteadyTime lastSignalPoll{}, lastInfoPoll{}, lastScanStart{}, countStart{};
        bool timerBusy = false;
        // A tune asked for while there was no signal, sent at the first signal.
        std::optional<int16_t> pendingChannel;
        // A refused select has fallen back once.
        bool fellBack = false;
    };
    const State& state() const noexcept { return st_; }
    const std::deque<Bytes>& outputQueue() const noexcept { return outputQueue_; }
    const controls::MSComm& port() const noexcept { return comCTL; }

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    // Search and power (frmXMCtl.cpp).
    void FindReceiver();
    bool tryPort();
    void searchFailed();
    void receiverFound();
    void clearQueues();
    void closePort();

    // Sending and the timer (frmXMCtl_send.cpp).
    void SendBytes(std::optional<Bytes> vBytes, bool bPrepend);
    void write(const Bytes& frame);
    void tmrMain_Timer();
    void timerRun();
    void ResetReceiver(bool bRetry);

    // Receiving (frmXMCtl_receive.cpp).
    void comCTL_OnComm();
    void DecodeInputQueue();
    void ProcessMessage(int16_t iCode, std::span<const uint8_t> vMsg);
    void handleMessage(int16_t iCode, std::span<const uint8_t> vMsg);
    void powerOnReply(std::span<const uint8_t> m);
    void selectReply(std::span<const uint8_t> m);
    void channelInfo(std::span<const uint8_t> m);
    void signalReply(std::span<const uint8_t> m);
    void notification(int16_t code, std::span<const uint8_t> m);
    void monitorStartRule(std::span<const uint8_t> m);
    // The channel table's entry; the table is made whole first.
    core::XMChannel& entry(int ch);

    // Around.
    event::SteadyTime now() const;
    int64_t msSince(event::SteadyTime t) const;
    bool dataLogging() const;
    void logData(const std::string& line) const;
    shell::AudioPlayerScreen* player() const;
    // The FM/XM settings page, only while it is in front.
    shell::XMSettingsLabels* page() const;
    void muteLine(bool mute);
    void restoreMuteState();

    event::EventLoop& loop_;
    controls::MSComm comCTL;
    event::Timer tmrMain;
    ReceiveQueue inputQueue_;
    std::deque<Bytes> outputQueue_;
    State st_;
    event::SteadyTime lastWrite_{};
    bool aborting_ = false;
    bool poweringDown_ = false;
};

}  // namespace radio::xm
