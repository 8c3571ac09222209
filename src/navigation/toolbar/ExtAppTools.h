#pragma once

#include <cstdint>

#include "controls/UCScrollText.h"
#include "core/settings.h"
#include "platform/event/Timer.h"
#include "platform/ui/ImageControl.h"
#include "shell/screens/ExtAppToolsScreen.h"

namespace event {
class EventLoop;
}

namespace navigation {

// The tool bar over a program started from the list: close, back to the
// library leaving the program running, volume and track of the music that
// plays on, and a move to the next corner. Its watchdog notices when the
// program has gone or replaced its window, and keeps it filling the screen
// when its entry asks for that.
//
// Loading and placing here, closing and the swap in ExtAppTools_quit.cpp,
// the watchdog in ExtAppTools_watch.cpp.
class ExtAppTools : public shell::ExtAppToolsScreen {
public:
    explicit ExtAppTools(event::EventLoop& loop);
    ~ExtAppTools() override;

    void doquit() override;
    void MoveAhead() override;
    void MoveBack() override;
    void VolUp() override;
    void VolDown() override;
    void SetExtAppText() override;

    // Back to the library; the program keeps running and keeps its record.
    void imgSwap_Click();
    // To the next corner, clockwise.
    void imgMoveMe_Click();

    ui::ImageControl imgBG;
    ui::ImageControl imgCloseApp;
    ui::ImageControl imgSwap;
    ui::ImageControl imgMoveMe;
    ui::ImageControl imgVolDown;
    ui::ImageControl imgVolUp;
    ui::ImageControl imgBack;
    ui::ImageControl imgForward;
    controls::UCScrollText UCST;
    event::Timer Timer1;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // The record served; nullptr when AppIndex lies outside the table.
    core::ExtAppInfo* record();
    void placeAtCorner();
    void loadPictures();
    void saveBarCorner();
    void closeProgram(const core::ExtAppInfo& app);
    // The program has finished with the bar: the library takes over.
    static void handBack();
    void Timer1_Timer();
    // Sizes the window to the work area when it does not fill it.
    void keepMaximised(int32_t window);

    event::EventLoop& loop_;
    int32_t heightTwips_ = 0;
};

}  // namespace navigation
