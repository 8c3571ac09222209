#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/MenuIcon.h"
#include "platform/event/DeferredCall.h"
#include "platform/event/Timer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Shape.h"
#include "shell/screens/MainMenuScreen.h"
#include "shell/screens/StartUpServices.h"

namespace core {
class cVolume;
}

namespace shell {

class FormSet;
class astart;

// The main menu: the skin's icons over its background, the clock bar at
// the bottom, the quit, settings and dimmer pictures in the corners, and
// the loading cover over all of it while the menu is busy. Its children
// are placed in pixels of the program area; the loading cover's children
// in twips of the cover.
//
// Layout in drivolantix_layout.cpp, icons in drivolantix_icons.cpp, input
// in drivolantix_input.cpp, the icons' functions in drivolantix_runok.cpp,
// showing, the clock and the quit in drivolantix_lifecycle.cpp.
class drivolantix : public MainMenuScreen {
public:
    explicit drivolantix(FormSet& forms);
    ~drivolantix() override;

    // Fits the menu to the program area and dresses it from the current
    // skin. Every step that fails is skipped.
    void DoLayout() override;

    // Creates (once), places and paints the icons named by the active skin
    // and sets CurrentSelectID.
    void LoadSelections();
    // Removes icons 1..N and their picture holders (a skin switch).
    void UnloadIcons();
    // Repaints the selection after CurrentSelectID changed from OldCid;
    // SelectIt also flashes the selected icon.
    void Update(int32_t OldCid = 0, bool SelectIt = false);

    // Moves to the neighbour the selected icon names, when it names one.
    void MoveUp() override;
    void MoveDown() override;
    void MoveRight();
    void MoveLeft();
    // The remote's forward and back.
    void MoveAhead() override { MoveRight(); }
    void MoveBack() override { MoveLeft(); }

    void MenuIcon_Click(int16_t Index);
    // One wheel movement: up above 0, down below 0.
    void MouseHelper1_MouseWheel(int32_t amount);

    // Runs the selected icon's function (or `choose` with SkipGetFunction).
    void runok(bool SkipGetFunction = false) override;

    // Takes over the screen: icons, clock, safe volume, the other screens hidden.
    void ReShow() override;
    // Unloads a settings form that is still loaded.
    void ResetSettingsForm();

    // The clock bar's text: the date in the "Long Date" format, four
    // blanks and the time in the clock format.
    static std::string ClockText();

    // --- Controls, back to front ---
    ui::Label ClockBar;
    ui::ImageControl Image3;  // control panel (opens the settings)
    ui::ImageControl Image2;  // watermark (toggles the dimmer)
    ui::ImageControl Image1;  // quit
    ui::Frame Frame1;         // the loading cover
    ui::Label Label6;
    ui::Shape Shape1;
    ui::ImageControl imgLoading;

    // The icons and their picture holders; element 0 of each is the hidden
    // template, icons are numbered from 1.
    std::vector<std::unique_ptr<controls::MenuIcon>> MenuIcon;
    std::vector<ui::Picture> Picture3;  // unselected pictures
    std::vector<ui::Picture> Picture4;  // selected pictures

    // The clock (every second while the menu is in charge) and the settings
    // screen's clean-up after it closes.
    event::Timer Timer1;
    event::Timer tmrSettingsReload;
    void reloadAfterSettings() override { tmrSettingsReload.setEnabled(true); }
    void ReloadSkin() override;

    int32_t CurrentSelectID = 0;
    int32_t choose = 0;
    bool IconsLoaded = false;
    bool FormIsLoadedCompletely = false;
    bool ClockMessageShown = false;
    int32_t ClockTickCount = 0;
    int32_t QuitRefusals = 0;
    int32_t SettingsReloadTicks = 0;
    int16_t ResumeTrack = 0;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_MouseDown(int button, int shift, float x, float y) override;
    void Form_MouseWheel(int amount) override { MouseHelper1_MouseWheel(amount); }

private:
    // The layout's parts.
    void layoutBackground();
    void layoutLoadingCover();
    void layoutClock();
    void loadListArrows();
    void layoutCorners();

    void Form_Activate();
    void switchingform();
    void ClockBar_Click();
    void Image1_Click();
    void Image2_Click();
    void Image3_Click();
    void Timer1_Timer();
    void tmrSettingsReload_Timer();
    void LoadingWait_Timer();
    void SafeStartVolume();
    void followNeighbour(int16_t controls::MenuIcon::*neighbour, const char* trapMessage);

    // The functions of runok.
    void ShowLibrary(int16_t Mode);
    void ResumeAudio();
    void ResumeVideo();
    void ShowRadio();
    void PowerAction();
    void ShowClockMessage(const std::string& text);
    // The CD drive holds the disc with that serial.
    bool DiscMatches(int32_t serial);
    // Ends the program after a complete shut-down.
    void EndAfterShutDown();

    void paintIcon(int32_t k, bool selected);
    bool hasIcon(int32_t k) const noexcept;
    // Lets pending messages run for a while (the loop's clock).
    void pause(int milliseconds);
    // The start-up form, by its name.
    StartUpServices* start() const;
    core::cVolume& MenuVolume();

    FormSet& forms_;
    std::unique_ptr<core::cVolume> MenuVolume_;
    // The quit has begun: the menu takes no more input.
    bool disabled_ = false;
    // The first activation's wait for the database.
    event::Timer tmrLoadingWait_;
    int32_t loadingWaitTicks_ = 0;
    int32_t loadingGap_ = 1;
    bool activationPending_ = false;
    event::DeferredCall activation_;
};

// The main menu a form set made with itself.
drivolantix& menuForm(FormSet& forms);

}  // namespace shell
