#pragma once

#include <string>

namespace shell {

// What the XM control writes on the FM/XM settings page "settingsFMXM"
// while that page is in front: the page's form offers it.
class XMSettingsLabels {
public:
    virtual ~XMSettingsLabels() = default;
    virtual void setXMStatus(const std::string& text) = 0;        // lbXMStatus
    virtual void setXMID(const std::string& text) = 0;            // lblXMID
    virtual void setXMPort(const std::string& text) = 0;          // lbXMPort
    virtual void setDebug(const std::string& text) = 0;           // lbDebug
    virtual void setSignalStrength(const std::string& text) = 0;  // lblXMSigStrength
    virtual void setSignalMeter(int percent) = 0;                 // pbXMSignal
    // Clears ckXM_Enabled, running the check box's own handling.
    virtual void clearXMEnabled() = 0;
    // Repaints the page after a status change.
    virtual void refreshPage() = 0;
};

}  // namespace shell
