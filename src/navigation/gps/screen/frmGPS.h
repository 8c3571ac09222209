#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "controls/UCListBox.h"
#include "controls/UCOSK.h"
#include "controls/UCScrollText.h"
#include "navigation/gps/GPSSkin.h"
#include "navigation/gps/GPSSkinFile.h"
#include "navigation/gps/UCDest.h"
#include "platform/event/Timer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "shell/screens/GpsScreen.h"

namespace core {
class cVolume;
}
namespace event {
class EventLoop;
}
namespace shell {
class AudioPlayerScreen;
}

namespace navigation {

// The heading label's compass point of a course text: "?" for 0 and for a
// text that is no number.
std::string CompassPoint(const std::string& track);

// The navigation screen: the built-in navigator (GPSModule 1) or an
// external navigation program's window (2) under a skinned button layer,
// with the status strip, the message bar, address entry and the saved
// destinations.
//
// Load and layout in frmGPS.cpp, showing and leaving in frmGPS_show.cpp,
// the external program in frmGPS_external.cpp, input and status in
// frmGPS_input.cpp, destinations in frmGPS_dest.cpp.
class frmGPS : public shell::GpsScreen {
public:
    explicit frmGPS(event::EventLoop& loop);
    ~frmGPS() override;

    // --- Public fields (gps_PID and GPSHwnd are the screen interface's) ---
    int32_t GPSMODE = 0;
    bool bDestinationFromUser = false;
    bool bSavingDestination = false;
    int32_t lSearchStep = 0;
    std::string sCurrentSpeed, sCurrentGpsStat, sCurrentTrack;
    std::unique_ptr<UCDest> ucGPSControl;

    // --- Showing and leaving ---
    void ReShow(int32_t Mode) override;
    using shell::GpsScreen::ReShow;
    void doquit() override;
    void Timer1_Timer();
    void SetfrmGPSText() override;

    // --- Input and status ---
    void runok(bool SkipGetFunction = false) override;
    void ReDrawStatus() override;
    void DrawButtons();
    void Timer2_Timer();
    void MouseHelper1_MouseWheel(int32_t amount);
    void MoveUp() override;
    void MoveDown() override;
    void MoveBack() override;
    void MoveAhead() override;
    void VolUp() override;
    void VolDown() override;
    void DoPause() override;
    void domute() override;
    void DoFF(const std::string& sRemoteType = {}) override;
    void DoRW(const std::string& sRemoteType = {}) override;
    void Form_KeyDown(int& KeyCode, int& Shift) override;
    void Form_MouseDown(int Button, int Shift, float X, float Y) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    // A navigator event by name, with its first value as text.
    void ucGPSControl_ObjectEvent(const std::string& name, const std::string& value);

    // --- Destinations ---
    bool FindRouteNow() override;
    void SaveCurrentPosition();
    void UCKeyboard_HitOkButton(std::string& oString);
    void UCKeyboard_doquit();
    void PopulateGPSList() override;
    void UCListBox_Click();
    void LayoutGPSScreen();

    // --- Controls, back to front ---
    ui::Label lbGPSStatus, lbGPSSpeed, lbGPSHeading, lbGPSVolume;
    controls::UCScrollText UCST;
    ui::Frame picMsgBar;
    ui::ImageControl picMsgBarBack;
    ui::Label lblMessage;
    ui::Frame picGPSList;
    ui::Frame frmBrowseDest;
    ui::ImageControl picTopBar;
    ui::Label lblBrowseDest;
    ui::ImageControl imgBrowseBack;  // the strip's back arrow
    controls::UCListBox UCListBox;
    ui::Frame KBFrame;
    controls::UCOSK UCKeyboard;
    ui::Frame Frame2;
    ui::ImageControl imgLoading;
    ui::Picture GPSicon;
    ui::Picture picGPSNOAUDIO;
    event::Timer Timer1;
    event::Timer Timer2;

    // --- Private state, public for the tests as the other screens keep it ---
    std::string sPreviousForm;
    int32_t lSavedParent = 0;
    int32_t lMsgTicks = 0;
    int32_t lVolRepeat = 0;
    ui::Picture ButtonBarPicOff, ButtonBarPicOn;
    std::string ButtonBarPathOff, ButtonBarPathOn;
    std::string sEnteredCity, sEnteredStreet, sSaveAddress;
    GPSSkin skin;
    // The program's kind as its version resource names it, at its start.
    std::string programKind;

    // Confirms the start dialogs of the program gps_PID (untitled, of the
    // common dialog class, with an "OK" button), for at most 10 s.
    void pressIGuidanceDialogs();
    GPSSkinContext skinContext() const;
    event::EventLoop& loop() const noexcept { return loop_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void Form_MouseWheel(int amount) override { MouseHelper1_MouseWheel(amount); }

private:
    void wireControls();
    void ApplyGPSLabelStyles();
    void applyLayout(int32_t Mode);
    void showVolume();
    void showNowPlaying();
    void message(const std::string& text, int32_t ticks);
    void startExternal();
    void showExternal();
    void adoptExternal();
    // Gives the program's window back to the desktop, hidden.
    void handBackExternal();
    void hideList();
    // Shows or hides the keyboard, the list or the message bar, which lie
    // over the navigator's area, and fits the navigator's window to them.
    void showOverMap(ui::Control& overlay, bool on);
    void fitNavigatorWindow();
    // The navigator's window of another program in the screen; 0 when none.
    int32_t navigatorWindow() const;
    core::cVolume& volu();
    shell::AudioPlayerScreen* player() const;

    event::EventLoop& loop_;
    std::unique_ptr<core::cVolume> volu_;
    bool pressHeld_ = false;
    // What fitNavigatorWindow last did: that window, hidden or shown.
    struct Fitted {
        int32_t window = 0;
        bool hidden = false;
    } fitted_;
};

}  // namespace navigation
