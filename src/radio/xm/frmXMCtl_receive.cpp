/*
 * Turns the bytes from the serial port into frames and acts on each by its first byte.
 * comCTL_OnComm appends input to inputQueue_, DecodeInputQueue takes out the complete frames, and
 * ProcessMessage runs handleMessage inside a trap, where the length is checked and the handler
 * picked. Follow-up commands go through SendBytes and are queued while clearToSend is still false;
 * handleMessage sets it once the reply is dealt with, and the timer then sends the next one.
 */
#include <chrono>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Date.h"
#include "radio/xm/fields.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/XMSettingsLabels.h"

namespace radio::xm {

namespace {

// The bytes a message's handling reads; a shorter message is ignored.
size_t neededLength(int16_t code, std::span<const uint8_t> m) {
    // Bytes past the end count as 0, so the needed length can be worked out before the message is
    // known to be long enough.
    auto at = [&](size_t i) { return i < m.size() ? m[i] : 0; };
    // The lengths follow from the last field read: 0x80 takes 8 bytes from offset 19, so 27; 0xA2
    // takes 32 from 42, so 74.
    switch (code) {
        case 0x80:
            return 27;
        case 0x90:
            return 5;
        case 0xA2:
            return 74;
        case 0xA5:
            // Channel 0 (the end of a scan) and a channel gone read no texts.
            if (m.size() < 4) {
                return 4;
            }
            return at(3) == 0 || at(2) == 9 || at(1) == 2 ? 4 : 73;
        case 0xB1:
            return 12;
        case 0xC3:
            return 26;
        case 0xD0:
            return at(1) == 1 ? 4 : 2;
        case 0xD1:
            return m.size() < 3 || at(2) == 0 ? 3 : 19;
        case 0xD2:
            return 4;
        case 0xD3:
            return m.size() < 3 || at(2) == 0 ? 3 : 35;
        case 0xD4:
        case 0xD5:
            return m.size() < 3 || at(2) == 0 ? 3 : 4;  // up to 33 characters: what is there
        case 0xD6:
            return m.size() < 2 || at(1) == 0 ? 2 : 9;
        default:
            return 1;
    }
}

bool isNotification(int16_t code) {
    return code >= 0xD1 && code <= 0xD6;
}

}  // namespace

void frmXMCtl::comCTL_OnComm() {
    try {
        if (comCTL.CommEvent() != controls::comEvReceive) {
            return;
        }
        // Read even when the bytes are then dropped, so input from the init steps does not stay in
        // the port and mix with the first real reply.
        const std::vector<uint8_t> bytes = comCTL.InputBytes();
        if (st_.initStep != -1) {
            return;  // the pre-init steps draw nothing worth reading
        }
        inputQueue_.append(bytes);
        DecodeInputQueue();
    } catch (const std::exception&) {
        core::WriteDebugLog("frmXMCtl.comCTL_OnComm: unrecoverable serial error, abort forced");
        ResetReceiver(false);
    }
}

void frmXMCtl::DecodeInputQueue() {
    ReceiveQueue::Log log;
    if (dataLogging()) {
        log = [](const std::string& line) { core::WriteDebugLog(line); };
    }
    // Every complete frame: one read often holds two.
    while (auto message = inputQueue_.takeFrame(log)) {
        // Any frame, a notification included, shows that the receiver is alive and stops the
        // time-out in timerRun.
        st_.lastSendTick.reset();
        logData(std::to_string(msSince(lastWrite_)) + " ms recv: " + HexDump(*message));
        if (message->size() >= 3) {
            ProcessMessage(message->front(), *message);
        }
        if (!comCTL.PortOpen()) {
            inputQueue_.clear();  // powered down meanwhile
            return;
        }
    }
}

void frmXMCtl::ProcessMessage(int16_t iCode, std::span<const uint8_t> vMsg) {
    // A fault in handling a reply is no serial error: it must not pass for
    // one and abort the receiver.
    if (!core::trap("error in frmXMCtl.ProcessMessage() ", [&] { handleMessage(iCode, vMsg); })) {
        // The reply did arrive, and lastSendTick is already empty, so no time-out would free the
        // line. Without this, queued commands could be left waiting.
        st_.clearToSend = true;
    }
}

void frmXMCtl::handleMessage(int16_t iCode, std::span<const uint8_t> vMsg) {
    if (vMsg.size() < neededLength(iCode, vMsg)) {
        logData("short reply ignored: " + HexDump(vMsg));
        if (iCode == 0x90) {
            // The select was answered, however badly: later tunes must not wait for it.
            st_.channelChangePending = false;
        }
    } else {
        switch (iCode) {
            case 0x80:
                powerOnReply(vMsg);
                break;
            case 0x81:
                powerOn = false;
                st_.channelChangePending = false;
                restoreMuteState();
                break;
            case 0x90:
                selectReply(vMsg);
                break;
            case 0xA2:
                if (vMsg[4] != 0) {
                    xmArtist = AllTakenField(vMsg, 5, 32);
                }
                if (vMsg[41] != 0) {
                    xmTitle = AllTakenField(vMsg, 42, 32);
                }
                break;
            case 0xA5:
                channelInfo(vMsg);
                break;
            case 0xB1:
                xmID = TextField(vMsg, 4, 8, true);
                if (auto* p = page()) {
                    p->setXMID("Receiver ID: " + xmID);
                }
                break;
            case 0xC3:
                signalReply(vMsg);
                break;
            case 0xD0:
                if (vMsg[1] == 1) {
                    st_.monitorChannel = vMsg[3];
                } else {
                    // With 0 here timerRun polls the channel info itself instead of relying on
                    // notifications.
                    st_.monitorChannel = 0;
                    SendBytes(ChannelInfoFrame(vMsg[1]), true);
                }
                break;
            default:
                if (isNotification(iCode)) {
                    notification(iCode, vMsg);
                    return;  // notifications answer no command
                }
                break;
        }
    }
    // Short messages get here too: a short reply still frees the line, since its command was
    // answered, but a short notification must not.
    if (!isNotification(iCode)) {
        st_.clearToSend = true;
        st_.retrying = false;
    }
}

void frmXMCtl::powerOnReply(std::span<const uint8_t> m) {
    // SetStandbyXM sets requestStandby and then sends a power-on frame, so this reply is its
    // answer: the channel, the id and powerOn stay as they were.
    if (requestStandby) {
        requestStandby = false;
        return;
    }
    powerOn = true;
    xmID = BlankedZeroField(m, 19, 8);
    if (auto* p = page()) {
        p->setXMID("Receiver ID: " + xmID);
        p->setXMStatus("Found XMPCR");
        p->refreshPage();
    }
    st_.lastScanStart = st_.lastInfoPoll = st_.lastSignalPoll = now();
    xmChannel = 0;
    if (TrimSpaces(xmID).empty()) {
        SendBytes(RadioIdRequestFrame(), false);
    }
    // Prepended, so the signal request goes out ahead of a queued id request. SetChannel holds
    // tunes back until a signal strength is known.
    SendBytes(SignalRequestFrame(), true);
    restoreMuteState();
}

// A nonzero byte 2 means the select was refused. With channel 12 tuned and 200 refused, fellBack
// is set and 12 is selected again; if 12 is refused too, fellBack is cleared and xmChannel stays
// 12, so refusals cannot loop. An accepted select clears fellBack as well.
void frmXMCtl::selectReply(std::span<const uint8_t> m) {
    // Must come first: the fallback's SetChannel returns at once while this is set.
    st_.channelChangePending = false;
    const uint8_t ch = m[4];
    if (m[2] != 0) {
        // Back to what worked, once; a refused fallback is left alone.
        if (st_.fellBack) {
            core::WriteDebugLog("xm channel select refused again, staying on channel " +
                                std::to_string(xmChannel));
            st_.fellBack = false;
            return;
        }
        st_.fellBack = true;
        SetChannel(lastChannel != 0 ? lastChannel : 1);
        return;
    }
    st_.fellBack = false;
    xmChannel = ch;
    lastChannel = ch;
    if (ch < 1) {
        return;
    }
    const core::XMChannel& e = entry(ch);
    if (e.ChanTitle.empty() && e.ChanArtist.empty()) {
        xmArtist.clear();
        xmTitle.clear();
        xmStation.clear();
        st_.lastInfoPoll = now();
        SendBytes(ChannelInfoFrame(ch), true);
    }
    // Prepended after the info request above, so in the queue monitoring comes first and the info
    // second.
    SendBytes(MonitorChannelFrame(ch), true);
}

// Serves both the scan and single requests. A scan begins by asking for the channel after 0; a
// reply for channel 5 asks for the one after 5, and so on until a reply with channel 0 ends it.
void frmXMCtl::channelInfo(std::span<const uint8_t> m) {
    const uint8_t ch = m[3];
    if (ch != 0) {
        core::XMChannel& e = entry(ch);
        if (m[2] == 9 || m[1] == 2) {
            e = core::XMChannel{};
            if (xmChannel != 0) {
                if (auto* p = player()) {
                    p->RemoveChannel(ch);
                }
            }
            core::WriteDebugLog("xm channel " + std::to_string(ch) + " has been moved / removed");
        } else {
            bool changed = false;
            const std::string artist = CompleteArtist(TextField(m, 41, 16, true));
            if (e.ChanArtist != artist) {
                e.ChanArtist = artist;
                changed = true;
            }
            const std::string title = TextField(m, 57, 16, true);
            if (e.ChanTitle != title) {
                e.ChanTitle = title;
                changed = true;
            }
            const std::string name = TextField(m, 6, 16, true);
            // An empty name is ignored, so a reply without one keeps the name already known.
            if (!name.empty() && name != e.ChanName) {
                e.ChanName = name;
                changed = true;
            }
            e.LastUpdate = runtime::Date::fromLocal(loop_.clock().wallNow());
            e.ChanValid = true;
            logData("got channel info for ch: " + std::to_string(ch));
            if (ch > 1) {
                e.ChanCategory = TextField(m, 24, 16, true);
            }
            if (changed && xmChannel != 0) {
                if (auto* p = player()) {
                    p->UpdateChanInfo(ch, st_.infoRequestPending);
                }
            }
        }
    }
    // infoRequestPending marks a single request sent by write. Its reply must not advance the
    // scan, which moves on with its own replies.
    if (ch != 0 && st_.scanning && !st_.infoRequestPending) {
        SendBytes(NextChannelInfoFrame(ch), false);
    } else if (ch == 0 && st_.scanning) {
        st_.scanning = false;
        hasChannelList = true;
        if (core::settings().showXMTime) {
            core::WriteDebugLog("channel scan completed");
        }
    }
    st_.infoRequestPending = false;
}

}  // namespace radio::xm
