#pragma once

#include "shell/screens/XMChannelInfo.h"

namespace radio::xm {

// The program-wide channel table as the player and the library read it:
// the settings store's XMChannels, which the XM control fills. Installed
// for the whole run; the entries are made anew at each load of the control.
class XMChannelTable : public shell::XMChannelInfo {
public:
    core::XMChannel channel(int16_t iChannel) const override;
    // The one logo lookup the player uses too.
    std::string GetXMLogo(int16_t Channel) const override;
};

}  // namespace radio::xm
