/*
 * Sends commands one at a time and drives the form from its timer. SendBytes writes a frame at
 * once when clearToSend is set and otherwise queues it; write clears the flag and stamps
 * lastSendTick, and the receive code undoes both when the reply comes. The timer sends the head of
 * the queue, watches for time-outs, starts the polls and the channel scan, and counts the song
 * progress. PowerDown waits by running the message loop, so other handlers can run inside it.
 */
#include <chrono>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "platform/event/EventLoop.h"
#include "radio/xm/channelfile.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace radio::xm {

using namespace std::chrono_literals;

namespace {

constexpr auto kSignalPoll = 2000ms;
constexpr auto kInfoPoll = 5000ms;
constexpr auto kScanPeriod = 4000ms;
constexpr auto kProgressStep = 1000ms;
constexpr auto kPowerOffPause = 2000ms;

std::string dumpQueue(const std::deque<Bytes>& queue) {
    Bytes all;
    for (const Bytes& f : queue) {
        all.insert(all.end(), f.begin(), f.end());
    }
    return HexDump(all);
}

}  // namespace

// Without data, or with a single byte, this sends the head of the queue and does not look at
// clearToSend; timerRun checks that before calling. bPrepend matters only when the frame has to
// join others in the queue.
void frmXMCtl::SendBytes(std::optional<Bytes> vBytes, bool bPrepend) {
    const bool hasData = vBytes && vBytes->size() > 1;
    // write counts the pre-init frames in initStep. At 3 the next call moves it to -1, the value
    // comCTL_OnComm needs before it decodes input.
    if (st_.initStep == 3) {
        st_.initStep = -1;
    }
    Bytes frame;
    if (!hasData) {
        if (outputQueue_.empty()) {
            return;
        }
        const std::string before = dataLogging() ? dumpQueue(outputQueue_) : std::string();
        frame = std::move(outputQueue_.front());
        outputQueue_.pop_front();
        if (dataLogging()) {
            logData("-truncating outputQueue-");
            logData("before: " + before);
            logData("after: " + dumpQueue(outputQueue_));
        }
    } else if (st_.clearToSend) {
        frame = std::move(*vBytes);
    } else if (isPowerOffFrame(*vBytes)) {
        // Power-off does not wait for an outstanding reply, and commands queued before it have no
        // use afterwards.
        outputQueue_.clear();
        frame = std::move(*vBytes);
    } else {
        const std::string before = dataLogging() ? dumpQueue(outputQueue_) : std::string();
        if (outputQueue_.empty()) {
            logData("replacing outputQueue");
            outputQueue_.push_back(std::move(*vBytes));
        } else if (bPrepend) {
            logData("prepending outputQueue");
            outputQueue_.push_front(std::move(*vBytes));
        } else {
            logData("appending outputQueue");
            outputQueue_.push_back(std::move(*vBytes));
        }
        if (dataLogging()) {
            logData("before: " + before);
            logData("after: " + dumpQueue(outputQueue_));
        }
        return;
    }
    write(frame);
}

void frmXMCtl::write(const Bytes& frame) {
    if (isChannelInfoRequest(frame)) {
        st_.infoRequestPending = true;
    }
    if (isPreInitFrame(frame)) {
        ++st_.initStep;
    }
    try {
        comCTL.DTREnable(true);
        comCTL.Output(frame);
    } catch (const std::exception&) {
        core::WriteDebugLog(
            "frmXMCtl.SendBytes: unrecoverable serial error attempting to send, abort forced");
        // The power-off frame of the abort may fail in turn: one abort only.
        if (!aborting_) {
            aborting_ = true;
            ResetReceiver(false);
            aborting_ = false;
        }
        return;
    }
    st_.lastSendTick = now();
    lastWrite_ = now();
    st_.clearToSend = false;
    logData("sendbytes: " + HexDump(frame));
}

void frmXMCtl::tmrMain_Timer() {
    // Off while the run lasts: timerRun can reach PowerDown, which lets messages run, and a second
    // tick must not start inside the first. timerRun turns it on again at its end if there is more
    // to do.
    tmrMain.setEnabled(false);
    st_.timerBusy = true;
    try {
        timerRun();
    } catch (const std::exception& e) {
        core::WriteDebugLog(std::string("frmXMCtl.tmrMain_Timer: ") + e.what());
        tmrMain.setEnabled(true);
    }
    st_.timerBusy = false;
}

void frmXMCtl::timerRun() {
    // During the init steps received bytes are dropped, so no reply can set clearToSend; initStep
    // above 0 lets the frames go out without it.
    if (!outputQueue_.empty() && ((st_.clearToSend && powerOn) || st_.initStep > 0)) {
        SendBytes(std::nullopt, false);
    }
    const event::SteadyTime t = now();
    if (powerOn) {
        const auto timeOut = std::chrono::milliseconds(xmTimeOut);
        // With xmTimeOut at 3000, more than 3000 ms without a frame starts the one retry. If its
        // select is written, lastSendTick starts anew, and the abort comes after more than 6000 ms
        // of further silence. A reply to a command clears retrying, so a later time-out gets its
        // own retry.
        if (st_.lastSendTick && *st_.lastSendTick + timeOut < t) {
            if (!st_.retrying) {
                core::WriteDebugLog("XM receive timeout - clearing queues and retrying");
                st_.retrying = true;
                ResetReceiver(true);
                // ResetReceiver(true) clears channelChangePending but not this flag. With both
                // released, SetChannel can write its select at once instead of queueing it.
                st_.clearToSend = true;
                SetChannel(xmChannel);
            } else if (*st_.lastSendTick + 2 * timeOut < t) {
                core::WriteDebugLog("XM receive timeout has occured - aborting");
                ResetReceiver(false);
                return;  // the timer stays off
            }
        }
        // ResetReceiver puts lastSignalPoll and lastScanStart ahead of the present, so these tests
        // also hold the poll and the scan back for a while after a retry.
        if (st_.lastSignalPoll + kSignalPoll < t) {
            st_.lastSignalPoll = t;
            SendBytes(SignalRequestFrame(), true);
        }
        if (st_.lastInfoPoll + kInfoPoll < t && xmChannel >= 1 && st_.monitorChannel == 0) {
            st_.lastInfoPoll = t;
            SendBytes(ChannelInfoFrame(static_cast<uint8_t>(xmChannel)), true);
        }
        if (st_.lastScanStart + kScanPeriod < t && !st_.scanning && !requestStandby) {
            st_.lastScanStart = t;
            st_.scanning = true;
            // Appended, while tunes and polls are prepended, so they overtake the scan.
            SendBytes(NextChannelInfoFrame(0), false);
            if (core::settings().showXMTime) {
                core::WriteDebugLog("starting channel scan");
            }
        }
    }
    if (st_.countStart + kProgressStep < t && songProgress != 0 && songProgress < songDuration) {
        ++songProgress;
        st_.countStart = t;
    }
    if (powerOn || st_.initStep > 0) {
        tmrMain.setEnabled(true);
    }
}

// A retry drops the queues and pending flags but keeps the channel and texts, so timerRun can tune
// again. An abort clears those as well and powers down.
void frmXMCtl::ResetReceiver(bool bRetry) {
    if (!bRetry && core::settings().CurrentForm == core::form::kAudioPlayer) {
        if (auto* p = player(); p != nullptr && p->MediaType == shell::mediatype::kXmRadio) {
            p->doquit();
        }
    }
    clearQueues();
    st_.channelChangePending = false;
    st_.scanning = false;
    st_.infoRequestPending = false;
    st_.lastScanStart = now() + std::chrono::milliseconds(xmTimeOut);
    st_.lastSignalPoll = st_.lastScanStart;
    if (bRetry) {
        return;
    }
    st_.retrying = false;
    xmArtist.clear();
    xmTitle.clear();
    xmStation.clear();
    xmChannel = 0;
    st_.countStart = st_.lastScanStart;
    songProgress = songDuration = 0;
    // Lets PowerDown go straight to the power-off frame instead of waiting for a reply that may
    // not come.
    st_.clearToSend = true;
    PowerDown();
}

void frmXMCtl::PowerDown() {
    const event::SteadyTime start = now();
    // Comes before the powerOn check, because a port search can be running while the receiver is
    // not on yet and must still be told to stop.
    if (st_.portScanning) {
        st_.abortRequested = true;
    }
    if (!powerOn || poweringDown_) {
        return;
    }
    InUse inUse(*this);
    poweringDown_ = true;
    tmrMain.setEnabled(false);
    const auto timeOut = std::chrono::milliseconds(xmTimeOut);
    // Gives the last command up to xmTimeOut to be answered. The loop runs meanwhile, so
    // comCTL_OnComm can set clearToSend; poweringDown_ turns away a second PowerDown arriving that
    // way.
    core::WaitWhile(
        loop_, [&] { return !st_.clearToSend && !(start + timeOut < now()); }, 1ms, timeOut + 1ms);
    st_.clearToSend = true;
    muteLine(true);
    SendBytes(PowerOffFrame(), true);
    signalStrength = 0;
    xmArtist.clear();
    xmTitle.clear();
    xmStation.clear();
    xmChannel = 0;
    st_.scanning = false;
    st_.infoRequestPending = false;
    st_.lastScanStart = now() + timeOut;
    st_.lastSignalPoll = st_.lastScanStart;
    st_.countStart = st_.lastScanStart;
    songProgress = songDuration = 0;
    clearQueues();
    if (!SaveChannelFile(core::appFile("xm_channels.dat"), core::settings().XMChannels)) {
        core::WriteDebugLog("frmXMCtl.PowerDown: xm_channels.dat could not be written");
    }
    const std::string ini = core::settingsFile();
    core::WriteINI(ini, "xmpcr_tuner", "timeout", std::to_string(xmTimeOut));
    core::WriteINI(ini, "xmpcr_tuner", "commandInterval", std::to_string(xmCmdInterval));
    core::LetMessagesRun(loop_, 0ms);
    core::LetMessagesRun(loop_, kPowerOffPause);
    core::LetMessagesRun(loop_, 0ms);
    if (comCTL.PortOpen()) {
        try {
            comCTL.RTSEnable(false);
        } catch (const std::exception&) {
        }
        closePort();
    }
    // Whether or not the power-off reply came in time, nothing more can be
    // said to the receiver on a closed port.
    tmrMain.setEnabled(false);
    powerOn = false;
    requestStandby = false;
    st_.channelChangePending = false;
    st_.pendingChannel.reset();
    poweringDown_ = false;
}

void frmXMCtl::SetStandbyXM() {
    if (!powerOn) {
        return;
    }
    // Set before sending, so that powerOnReply does not take the answer for a fresh start. Until
    // then timerRun starts no new scan; powerOn stays true.
    requestStandby = true;
    st_.scanning = false;
    st_.lastScanStart = now();
    muteLine(true);
    SendBytes(PowerOnFrame(), true);
    songProgress = songDuration = 0;
}

void frmXMCtl::SetChannel(int16_t iChannel) {
    if (signalStrength < 1) {
        // Tuned as soon as the receiver reports a signal.
        if (powerOn && iChannel >= 1) {
            st_.pendingChannel = iChannel;
        }
        return;
    }
    if (st_.channelChangePending) {
        return;
    }
    st_.pendingChannel.reset();
    core::WriteDebugLog("requesting xm channel set " + std::to_string(iChannel));
    prevChan = xmChannel;
    // With -1, timerRun does not poll the channel info and monitorStartRule does not adopt a late
    // notification from the old channel.
    st_.monitorChannel = -1;
    songProgress = songDuration = 0;
    st_.channelChangePending = true;
    SendBytes(SelectChannelFrame(static_cast<uint8_t>(iChannel)), true);
}

}  // namespace radio::xm
