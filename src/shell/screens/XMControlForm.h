#pragma once

#include <cstdint>
#include <string>

#include "core/formnames.h"
#include "core/shutdown.h"
#include "shell/ScreenForm.h"

namespace shell {

// The XM control form "frmXMCtl", never shown: loading it opens the
// receiver's port and powers the receiver on; unloading it closes the port.
// A screen form so that a release while its load still waits is deferred.
class XMControlForm : public ScreenForm {
public:
    // While it exists, the complete shutdown and the quit power the
    // receiver down through it.
    XMControlForm() : ScreenForm(core::form::kXMControl) {
        core::setXMPowerControl({[this] { return powerOn; }, [this] { PowerDown(); }});
    }
    ~XMControlForm() override { core::setXMPowerControl({}); }
    // The receiver is powered on.
    bool powerOn = false;
    // The last signal strength the receiver reported; 0 or less: none.
    int16_t signalStrength = 0;
    // The serial port of the receiver.
    int16_t xmComPort = 0;
    // A standby request is pending.
    bool requestStandby = false;
    // The channel table is complete.
    bool hasChannelList = false;
    // The channel tuned; 0 none.
    int16_t xmChannel = 0;
    // The channel of the last successful change, and the one tuned when
    // SetChannel was last called.
    int16_t lastChannel = 0;
    int16_t prevChan = 0;
    // The receiver's id.
    std::string xmID;
    // Texts of the tuned channel.
    std::string xmArtist;
    std::string xmTitle;
    std::string xmStation;
    // The antenna byte of the last signal reply; 0 disconnected.
    int16_t antennaStatus = 0;
    // Milliseconds to wait for a reply, and the command pace.
    int16_t xmTimeOut = 4000;
    int16_t xmCmdInterval = 140;
    // Seconds played of the current song, and its length.
    int32_t songProgress = 0;
    int32_t songDuration = 0;

    // Puts the receiver in standby.
    virtual void SetStandbyXM() {}

    // Powers the receiver down and closes its port; nothing when it is off.
    virtual void PowerDown() {}
    virtual void SetChannel(int16_t iChannel) { (void)iChannel; }
};

}  // namespace shell
