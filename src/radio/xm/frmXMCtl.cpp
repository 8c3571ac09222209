/*
 * Loads the channel table and the tuner settings, then looks for the receiver's serial port.
 * Form_Load calls FindReceiver, which runs tryPort on one port after another and ends in
 * receiverFound, searchFailed or an abort. The search blocks its caller but keeps the event loop
 * running, so other handlers, Form_Unload among them, can run in the middle of it. They share
 * powerOn and st_ with the search, which checks both between waits.
 */
#include "radio/xm/frmXMCtl.h"

#include <chrono>

#include "core/app.h"
#include "core/comenum.h"
#include "core/debuglog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Date.h"
#include "radio/xm/channelfile.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/XMSettingsLabels.h"

namespace radio::xm {

using namespace std::chrono_literals;

namespace {

constexpr int16_t kDefaultInterval = 140;
constexpr int16_t kDefaultTimeOut = 4000;
constexpr auto kFirstScanDelay = 2000ms;

// Port numbers start at 1. An empty name means there is no such port, and FindReceiver passes over
// it without trying.
std::string portName(int16_t port) {
    const auto& names = core::ComPortNames();
    return port >= 1 && static_cast<size_t>(port) < names.size() ? names[port] : std::string();
}

}  // namespace

frmXMCtl::frmXMCtl(event::EventLoop& loop)
    : loop_(loop), comCTL(loop), tmrMain(loop, [this] { tmrMain_Timer(); }) {
    comCTL.OnComm = [this] { comCTL_OnComm(); };
}

frmXMCtl::~frmXMCtl() {
    // The timer and OnComm callbacks both capture this, so they are disabled before the port is
    // closed and the members go.
    tmrMain.setEnabled(false);
    comCTL.OnComm = nullptr;
    closePort();
}

event::SteadyTime frmXMCtl::now() const {
    return loop_.clock().now();
}

int64_t frmXMCtl::msSince(event::SteadyTime t) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now() - t).count();
}

bool frmXMCtl::dataLogging() const {
    return core::settings().XMDataLogging;
}

void frmXMCtl::logData(const std::string& line) const {
    if (dataLogging()) {
        core::WriteDebugLog(line);
    }
}

// Null when the player is not there, so each use tests the pointer.
shell::AudioPlayerScreen* frmXMCtl::player() const {
    return shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
}

// Gives the settings page only while it is the current form. The search fetches it anew for each
// update instead of keeping the pointer, because the page can change while messages run.
shell::XMSettingsLabels* frmXMCtl::page() const {
    if (core::settings().CurrentForm != core::form::kFMXMSettings) {
        return nullptr;
    }
    return dynamic_cast<shell::XMSettingsLabels*>(ui::forms().find(core::form::kFMXMSettings));
}

void frmXMCtl::muteLine(bool mute) {
    if (auto* p = player()) {
        if (mute) {
            p->MuteLine(core::settings().XMAudioInput, false);
        } else {
            p->UnMuteLine(core::settings().XMAudioInput);
        }
    }
}

void frmXMCtl::restoreMuteState() {
    if (auto* p = player()) {
        p->RestoreMuteState(core::settings().XMAudioInput);
    }
}

// Grows a short table to 256 entries first, then masks the number so that the index always fits:
// 256 gives entry 0 and -1 gives 255. A later resize of the table would invalidate the reference.
core::XMChannel& frmXMCtl::entry(int ch) {
    auto& table = core::settings().XMChannels;
    if (table.size() < kChannelCount) {
        table.resize(kChannelCount);
    }
    return table[static_cast<size_t>(ch) & 0xFF];
}

void frmXMCtl::clearQueues() {
    inputQueue_.clear();
    outputQueue_.clear();
}

void frmXMCtl::closePort() {
    if (comCTL.PortOpen()) {
        try {
            comCTL.PortOpen(false);
        } catch (const std::exception&) {
            // A port that will not close is closed as far as we are concerned.
        }
    }
}

void frmXMCtl::Form_Load() {
    // Held for the whole load: FindReceiver runs messages, so Form_Unload can arrive before this
    // method has returned.
    InUse inUse(*this);
    core::Settings& s = core::settings();
    s.XMChannels = EmptyChannelTable();
    clearQueues();
    st_ = State{};
    hasChannelList = false;
    const std::string file = core::appFile("xm_channels.dat");
    if (core::FileExists(file)) {
        // A failed load leaves the table empty, matching hasChannelList being false.
        hasChannelList =
            LoadChannelFile(file, s.XMChannels, runtime::Date::fromLocal(loop_.clock().wallNow()));
    }
    const std::string ini = core::settingsFile();
    xmCmdInterval = core::ReadINI(ini, "xmpcr_tuner", "commandInterval", core::iniInteger).toInteger();
    if (xmCmdInterval <= 0) {
        xmCmdInterval = kDefaultInterval;
    }
    // The timer stays off during the search; receiverFound starts it.
    tmrMain.setEnabled(false);
    tmrMain.setInterval(xmCmdInterval);
    xmComPort = core::ReadINI(ini, "xmpcr_tuner", "port", core::iniInteger).toInteger();
    if (xmComPort > 0) {
        // A configured port is tried first, and the full scan follows only if it fails. Zero or a
        // negative number starts the scan at once.
        st_.searchAllPorts = false;
        if (auto* p = page()) {
            p->setXMPort("XM Com Port: " + std::to_string(xmComPort));
        }
    } else {
        st_.searchAllPorts = true;
    }
    xmTimeOut = core::ReadINI(ini, "xmpcr_tuner", "timeout", core::iniInteger).toInteger();
    if (xmTimeOut <= 0) {
        xmTimeOut = kDefaultTimeOut;
    }
    st_.abortRequested = false;
    if (auto* p = player()) {
        // The XM input is muted while the search runs, and the mute state is restored once it
        // ends, whether the receiver was found or not.
        p->MuteLine(s.XMAudioInput, true);
    }
    FindReceiver();
    restoreMuteState();
}

void frmXMCtl::Form_Unload(int& /*cancel*/) {
    // A search under way stops at its next check; the form goes once its
    // load has returned (inUse).
    st_.abortRequested = true;
    tmrMain.setEnabled(false);
}

void frmXMCtl::FindReceiver() {
    try {
        comCTL.Settings("9600,N,8,1");
        comCTL.RTSEnable(false);
        comCTL.DTREnable(false);
        comCTL.Handshaking(0);
        comCTL.InputMode(1);
        comCTL.RThreshold(1);
    } catch (const std::exception&) {
        // Each step of the set-up that fails is skipped.
    }
    clearQueues();
    if (st_.searchAllPorts) {
        if (auto* p = page()) {
            p->setXMStatus("Searching for XMPCR");
            p->setXMID("Receiver ID: ");
        }
        xmComPort = 1;
        st_.portScanning = true;
    }
    // With port 5 configured, the loop tries 5, then turns scanning on and goes from 1 to 16,
    // trying 5 again on the way. With scanning on from the start it makes just the one pass.
    while (true) {
        if (powerOn || st_.abortRequested) {
            st_.portScanning = false;
            return;
        }
        if (!portName(xmComPort).empty() && tryPort()) {
            receiverFound();
            return;
        }
        // tryPort also returns false on an abort. Without this check, an abort at port 16 would be
        // reported as a failed search.
        if (st_.abortRequested) {
            st_.portScanning = false;
            return;
        }
        if (!st_.portScanning) {
            st_.portScanning = true;
            xmComPort = 1;
        } else if (xmComPort >= 16) {
            searchFailed();
            return;
        } else {
            ++xmComPort;
        }
    }
}

// One port: open it, send the pre-init steps and power on, and wait for
// the answer. True when the receiver answered.
bool frmXMCtl::tryPort() {
    // The port is closed and the queues emptied first, so bytes left from the previous port cannot
    // be taken for this one's answer.
    const std::string name = portName(xmComPort);
    const std::string number = std::to_string(xmComPort);
    clearQueues();
    closePort();
    try {
        comCTL.CommPort(xmComPort);
    } catch (const std::exception&) {
    }
    st_.initStep = 0;
    if (auto* p = page()) {
        p->setXMPort("XM Com Port: " + number);
        p->setXMStatus(st_.portScanning ? "Searching for XMPCR" : "Initializing XMPCR");
        p->setXMID("Receiver ID: ");
        p->refreshPage();
    }
    if (st_.portScanning) {
        core::WriteDebugLog("searching: " + name + "(COM" + number + ") for xmpcr");
    } else {
        core::WriteDebugLog("sending init command to: " + name + "(COM" + number + ")");
    }
    try {
        comCTL.PortOpen(true);
    } catch (const std::exception&) {
        closePort();
        if (auto* p = page()) {
            p->setDebug("COM" + number + " in use");
        }
        core::WriteDebugLog("error opening port: " + name + " while searching for xmpcr");
        // Waits one command interval with messages running before the search goes on to the next
        // port.
        core::LetMessagesRun(loop_, std::chrono::milliseconds(xmCmdInterval));
        return false;
    }
    st_.clearToSend = true;
    const event::SteadyTime start = now();
    const auto timeOut = std::chrono::milliseconds(xmTimeOut);
    // Must be cleared before the wait, since a true value ends the loop below and counts as an
    // answer.
    powerOn = false;
    st_.channelChangePending = false;
    while (!(start + timeOut < now()) && !powerOn && !st_.abortRequested) {
        const int16_t step = st_.initStep;
        // Step n goes out no earlier than n command intervals after the start: at the default 140
        // ms, just after 0, 140, 280 and 420 ms. Any step outside 0 to 3 sends nothing, and the
        // loop just waits for the answer or the deadline.
        if (step >= 0 && step <= 3 && now() > start + std::chrono::milliseconds(step * xmCmdInterval)) {
            static Bytes (*const kSteps[])() = {PreInit1Frame, PreInit2Frame, PreInit3Frame, PowerOnFrame};
            if (step > 0) {
                // From the second step on the flag is set again, so a step does not depend on the
                // state the previous one left it in.
                st_.clearToSend = true;
            }
            SendBytes(kSteps[step](), false);
        }
        // Nothing in this loop sets powerOn or abortRequested to true, so the handlers must get
        // their turn here for it to end before the deadline.
        core::LetMessagesRun(loop_, 1ms);
        if (auto* p = page()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + timeOut - now());
            p->setDebug("waiting for power on response: " + std::to_string(left.count()) + "ms");
        }
    }
    // Success leaves the port open for the session; the failure path below closes it again.
    if (powerOn) {
        return true;
    }
    const std::string timeout = "response timeout on port: " + name + " (COM" + number + ")";
    core::WriteDebugLog(timeout);
    if (auto* p = page()) {
        p->setDebug(timeout);
    }
    if (!st_.portScanning) {
        core::WriteDebugLog("xm port value from settings invalid, scanning for receiver");
    }
    closePort();
    core::LetMessagesRun(loop_, 0ms);
    return false;
}

// Leaves the port closed and the timer off, and clears the page's XM enabled setting if the page
// is showing.
void frmXMCtl::searchFailed() {
    if (auto* p = page()) {
        p->setXMStatus("No XMPCR Found");
        p->setXMPort("XM Com Port: ");
        p->refreshPage();
    }
    st_.portScanning = false;
    closePort();
    tmrMain.setEnabled(false);
    if (auto* p = page()) {
        p->clearXMEnabled();
    }
}

void frmXMCtl::receiverFound() {
    // Set two seconds ahead, so msSince(lastScanStart) starts near -2000 and turns positive only
    // after the delay.
    st_.lastScanStart = now() + kFirstScanDelay;
    tmrMain.setEnabled(true);
    st_.portScanning = false;
    const std::string number = std::to_string(xmComPort);
    // Form_Load reads the same key, so the next load tries this port first.
    core::WriteINI(core::settingsFile(), "xmpcr_tuner", "port", number);
    core::WriteDebugLog("XM PowerOn response on: " + portName(xmComPort) + "(COM" + number + ")");
    if (auto* p = page()) {
        p->setXMPort("XM Com Port: " + number);
        p->setDebug("XM PowerOn response returned");
        p->refreshPage();
    }
}

}  // namespace radio::xm
