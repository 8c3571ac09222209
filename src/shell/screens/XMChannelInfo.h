#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"
#include "platform/runtime/Installed.h"

namespace shell {

// What the screens ask of the XM channel table and its logos. Until the XM
// receiver is built, the stand-in knows no channel and no logo.
class XMChannelInfo {
public:
    virtual ~XMChannelInfo() = default;
    // The channel's entry; an empty one (ChanValid false) when unknown.
    virtual core::XMChannel channel(int16_t iChannel) const {
        (void)iChannel;
        return {};
    }
    // The full path of the channel's logo; empty when there is none.
    virtual std::string GetXMLogo(int16_t Channel) const {
        (void)Channel;
        return {};
    }
};

// The installed table, or the stand-in.
inline const XMChannelInfo& xmChannelInfo() {
    if (const XMChannelInfo* installed = runtime::Installed<XMChannelInfo>::get()) {
        return *installed;
    }
    static const XMChannelInfo none;
    return none;
}

}  // namespace shell
