#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "navigation/nmea/NMEADecoder.h"
#include "navigation/windows/WindowSearch.h"
#include "platform/nav/Navigator.h"
#include "platform/ui/Control.h"

namespace event {
class EventLoop;
}

namespace navigation {

// The built-in navigator's host control on the GPS screen: makes the
// navigator, adopts its map window into the form at the control's place,
// forwards the screen's requests and turns the receiver's bytes into the
// position events.
class UCDest : public ui::Control, public DestinatorHost {
public:
    UCDest(ui::Form& parent, event::EventLoop& loop);
    ~UCDest() override;

    // The adopted navigator window; 0 while none is.
    int32_t wndDestinator = 0;

    int32_t CalculateRouteToAddress(const std::string& City, const std::string& Street,
                                    const std::string& HouseNum);
    void CreateDestWindow();
    void SetDestParent(int32_t& hWnd) override;
    void CancelRoute();
    void ShowCurrentRoute();
    std::string ReverseGeoCode();
    std::string GetDestSettings();
    void SetDestSettings(int32_t AutoZoom, int32_t CarManual, int32_t DayNight, int32_t HeadingUpNorth,
                         int32_t KilometersMiles, int32_t overspeedlimit, int32_t QuickestShortest,
                         int32_t RecalculationPrompt, int32_t ViewState);
    void OpenComPort();
    void CloseComPort();

    // The events, raised by the decoder; NMEAData is never raised.
    std::function<void(const std::string& NMEACode)> NMEAData;
    std::function<void(int32_t sGPSStatus)> GPSStatusChange;
    std::function<void(const std::string& sTime)> GPSTimeUpdate;
    std::function<void(const std::string& sLat)> GPSLatUpdate;
    std::function<void(const std::string& sLong)> GPSLongUpdate;
    std::function<void(const std::string& sSpeed)> GPSSpeedUpdate;
    std::function<void(const std::string& sTrack)> GPSTrackUpdate;
    std::function<void(const std::string& sDate)> GPSDateUpdate;

    // The resize step: keeps the adopted window over the control.
    void UserControl_Resize();
    bool hasNavigator() const noexcept { return MainDest_ != nullptr; }

protected:
    void resized() override { UserControl_Resize(); }

private:
    void MainDest_OnGetDataFromCOMPort(int32_t NumberOfBytes, const std::vector<uint8_t>& ByteArray);
    void UserControl_Terminate() noexcept;
    nav::Navigator& dest();

    event::EventLoop& loop_;
    std::unique_ptr<nav::Navigator> MainDest_;
    NMEADecoder decoder_;
};

}  // namespace navigation
