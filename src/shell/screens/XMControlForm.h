#pragma once

#include <cstdint>

#include "core/formnames.h"
#include "core/shutdown.h"
#include "platform/ui/Form.h"

namespace shell {

// The XM control form "frmXMCtl", never shown: loading it opens the
// receiver's port and powers the receiver on; unloading it closes the port.
class XMControlForm : public ui::Form {
public:
    // While it exists, the complete shutdown and the quit power the
    // receiver down through it.
    XMControlForm() : ui::Form(core::form::kXMControl) {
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
    // The channel tuned.
    int16_t xmChannel = 0;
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
