/*
 * Asks the driver for its information and then its configuration, and turns both into text lines.
 * The queries are independent: when one fails, an error line takes the place of its text and the
 * other still counts. The caller gets two lines or four.
 */
#include "remote/receive/UirtReport.h"

namespace remote {

namespace {

// The high part is the major number: 261 is 1 * 256 + 5 and gives "1.5".
std::string versionText(uint32_t value) {
    return std::to_string(value / 256) + "." + std::to_string(value % 256);
}

std::string bitText(uint32_t word, int bit) {
    return (word >> bit) & 1U ? "True" : "False";
}

}  // namespace

std::vector<std::string> UirtReportLines(irdev::UirtDriver& drv, irdev::UirtHandle handle) {
    std::vector<std::string> lines;
    irdev::UirtInfo info;
    if (!drv.UUIRTGetUUIRTInfo(handle, info)) {
        lines.emplace_back("*** ERROR Retrieving USB-UIRT Information! ***");
    } else {
        lines.push_back("FirmwareVer=" + versionText(info.fwVersion));
        lines.push_back(" ProtVer=" + versionText(info.protVersion));
        lines.push_back(" FirmwareDate=" + std::to_string(info.fwDateMonth) + "/" +
                        std::to_string(info.fwDateDay) + "/" + std::to_string(2000 + info.fwDateYear));
    }
    uint32_t config = 0;
    if (!drv.UUIRTGetUUIRTConfig(handle, config)) {
        lines.emplace_back("*** ERROR Retrieving USB-UIRT Configuration Info! ***");
    } else {
        // A config of 5 has bits 0 and 2 set: LED_RX and LEGACY_RX read True, LED_TX False.
        lines.push_back("Config = " + std::to_string(config) + " (LED_RX=" + bitText(config, 0) +
                        ", LED_TX=" + bitText(config, 1) + ", LEGACY_RX=" + bitText(config, 2) + ")");
    }
    return lines;
}

}  // namespace remote
