/*
 * Takes in what the receiver reports about its signal and the monitored channel, and passes it to
 * the form's fields, the channel table and the player. handleMessage calls signalReply and
 * notification after checking the length, so the fixed offsets read here stay within the message.
 * Notifications that carry content go through monitorStartRule, which ties them to the send pacing
 * and the info poll in timerRun. Song texts and times are stored only when the message names the
 * tuned channel.
 */
#include "core/debuglog.h"
#include "core/settings.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Date.h"
#include "radio/xm/fields.h"
#include "radio/xm/frmXMCtl.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/XMSettingsLabels.h"

// The signal reply and the notifications about the monitored channel.
namespace radio::xm {

namespace {

// These captions double as state: signalReply reads the caption back to tell whether a warning is
// already up, so the text shown and the text compared must stay the same constants.
constexpr const char* kNoSignal = "-No Signal-";
constexpr const char* kNoAntenna = "-Antenna Disconnected-";

}  // namespace

void frmXMCtl::signalReply(std::span<const uint8_t> m) {
    signalStrength = m[3];
    antennaStatus = m[4];
    const int percent = SignalPercent(m);
    shell::XMSettingsLabels* settingsPage = page();
    if (settingsPage == nullptr) {
        auto* p = player();
        if (p != nullptr && p->MediaType == shell::mediatype::kXmRadio) {
            const std::string shown = p->artistCaption();
            const bool warning = shown == kNoSignal || shown == kNoAntenna;
            // Acts only on a change: the first reply without signal mutes and shows the warning,
            // later ones find it there, and the first reply with signal unmutes and puts the
            // artist back.
            if (signalStrength < 1 && !warning) {
                muteLine(true);
                p->showArtistCaption(antennaStatus != 0 ? kNoSignal : kNoAntenna);
            } else if (signalStrength >= 1 && warning) {
                muteLine(false);
                p->showArtistCaption(xmArtist);
            }
        }
    } else {
        settingsPage->setSignalMeter(percent);
        if (signalStrength >= 1) {
            settingsPage->setSignalStrength("Signal Strength: " + std::to_string(percent) + "%");
        } else {
            settingsPage->setSignalStrength(antennaStatus != 0 ? "No Signal" : "Antenna Disconnected");
        }
    }
    if (signalStrength >= 1 && st_.pendingChannel) {
        const int16_t ch = *st_.pendingChannel;
        // Cleared before the call. signalStrength is already updated, so SetChannel passes its
        // no-signal check instead of storing the channel again.
        st_.pendingChannel.reset();
        SetChannel(ch);
    }
}

// With monitorChannel at 0, the first notification supplies the channel, which stops the info poll
// in timerRun, and frees the line for the next command. After a select the value is -1, so
// notifications leave it alone until the 0xD0 reply sets it.
void frmXMCtl::monitorStartRule(std::span<const uint8_t> m) {
    if (st_.monitorChannel == 0) {
        st_.clearToSend = true;
        st_.monitorChannel = m[1];
    }
}

void frmXMCtl::notification(int16_t code, std::span<const uint8_t> m) {
    // xmChannel 0 means nothing is tuned, so a message whose channel byte is 0 must not match it.
    const bool ours = xmChannel != 0 && m[1] == xmChannel;
    auto update = [&] {
        if (auto* p = player()) {
            p->UpdateChanInfo(xmChannel, true);
        }
    };
    switch (code) {
        case 0xD1:
            if (m[2] != 0) {
                monitorStartRule(m);
                xmStation = TextField(m, 3, 16, false);
            }
            break;
        case 0xD2:
            if (m[3] != 0) {
                monitorStartRule(m);
            }
            break;
        case 0xD3:
            if (m[2] != 0) {
                monitorStartRule(m);
                if (ours) {
                    xmArtist = CompleteArtist(TextField(m, 3, 16, true));
                    xmTitle = TextField(m, 19, 16, true);
                    core::XMChannel& e = entry(xmChannel);
                    e.ChanArtist = xmArtist;
                    e.ChanTitle = xmTitle;
                    e.LastUpdate = runtime::Date::fromLocal(loop_.clock().wallNow());
                    update();
                }
            }
            break;
        case 0xD4:
        case 0xD5:
            if (m[2] != 0) {
                monitorStartRule(m);
                if (ours) {
                    const std::string text = TextField(m, 3, 33, true);
                    if (code == 0xD4) {
                        xmArtist = text;
                        entry(xmChannel).ChanArtist = text;
                    } else {
                        xmTitle = text;
                        entry(xmChannel).ChanTitle = text;
                    }
                    update();
                }
                if (core::settings().showXMTime) {
                    core::WriteDebugLog(std::string(code == 0xD4 ? "**** extended artist info on chan: "
                                                                 : "**** extended title info on channel: ") +
                                        std::to_string(m[1]));
                }
            }
            break;
        case 0xD6:
            if (m[1] != 0) {
                if (ours) {
                    songProgress = Word(m, 7);
                    songDuration = Word(m, 5);
                    // Restarts the one-second step in timerRun, so progress counts on from the
                    // value just received: 61 becomes 62 a little over a second later.
                    st_.countStart = now();
                }
                if (core::settings().showXMTime) {
                    const core::XMChannel& e = entry(xmChannel);
                    core::WriteDebugLog("got track time notification on channel: " + std::to_string(m[1]));
                    core::WriteDebugLog("artist: " + e.ChanArtist + " title: " + e.ChanTitle);
                    core::WriteDebugLog(HexDump(m));
                }
                monitorStartRule(m);
            }
            break;
        default:
            break;
    }
}

}  // namespace radio::xm
