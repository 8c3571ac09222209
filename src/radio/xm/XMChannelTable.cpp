/*
 * Answers channel lookups from the settings table by value, with a default entry for a number
 * outside it, and forwards logo lookups.
 */
#include "radio/xm/XMChannelTable.h"

#include "core/settings.h"
#include "radio/xmlogo.h"

namespace radio::xm {

core::XMChannel XMChannelTable::channel(int16_t iChannel) const {
    const auto& table = core::settings().XMChannels;
    if (iChannel < 0 || static_cast<size_t>(iChannel) >= table.size()) {
        return {};
    }
    return table[static_cast<size_t>(iChannel)];
}

std::string XMChannelTable::GetXMLogo(int16_t Channel) const {
    return radio::GetXMLogo(Channel);
}

}  // namespace radio::xm
