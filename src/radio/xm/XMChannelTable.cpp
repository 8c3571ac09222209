#include "radio/xm/XMChannelTable.h"

#include "core/settings.h"

namespace radio::xm {

core::XMChannel XMChannelTable::channel(int16_t iChannel) const {
    const auto& table = core::settings().XMChannels;
    if (iChannel < 0 || static_cast<size_t>(iChannel) >= table.size()) {
        return {};
    }
    return table[static_cast<size_t>(iChannel)];
}

}  // namespace radio::xm
