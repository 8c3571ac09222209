#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/Timer.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/Shape.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/TabStrip.h"
#include "settingsui/common/PageButton.h"
#include "shell/screens/DBProgressControls.h"
#include "shell/screens/SettingsScreen.h"

namespace event {
class EventLoop;
}
namespace shell {
class SettingsPage;
}

namespace settingsui {

// The settings screen: a tab strip whose first tab holds the host's own
// controls (folders, drive, file types, database, shell and AutoPlay) and
// whose other tabs embed one page form each. Done applies and goes back to
// the main menu, Exit App ends the program; a first run starts here.
class settings final : public shell::SettingsScreen, private shell::DBProgressControls {
public:
    explicit settings(event::EventLoop& loop);
    ~settings() override;

    // The shell named in system.ini when the screen was last filled.
    std::string UseAsShell;

    void DoneButton_Click();
    void ReShow() override;
    void btnmediadir_Click();
    void UnloadAppearanceForm();
    void UnloadKeyboardForm();
    void UnloadActionsForm();
    void UnloadDebugForm();
    void UnloadRemoteForm();
    void UnloadExternalAppForm();
    void UnloadGPSForm();
    void UnloadVisualsForm();
    void UnloadFMXMForm();
    void UnloadSyncForm();

    shell::DBProgressControls* databaseProgress() override { return this; }

    // The status timer's work, one tick.
    void Timer1_Timer();
    // The page embedded now, or nullptr on tab 1.
    shell::SettingsPage* currentPage() const noexcept { return CurrentPage; }
    int32_t exitRefusals() const noexcept { return ExitRefusals; }

    // The skin's backdrop, behind every other control.
    ui::ImageControl Image1;
    ui::TabStrip TabStrip1;
    ui::Label lblSettingsTopInfo;
    ui::Label lblTime;
    PageButton donebutton;
    PageButton bExitApp;

    ui::Frame frmVersion;
    ui::Label lblVersion;

    ui::Frame frmDirs;
    ui::Frame frmMediaDir;
    PageButton btnMediaDir;
    ui::Label lblMediaDir;
    ui::Frame frmCDROMs;
    ui::ComboBox cboCDDrive;
    ui::CheckBox chkDisableAutoPlay;
    ui::Frame frmPlaylistDir;
    PageButton btnPlaylistDir;
    ui::Label lblPlaylistDir;

    ui::Frame frmLaunchExplorer;
    PageButton btnLaunchExplorer;
    ui::CheckBox chkbxMakeDXdefaultShell;

    ui::Frame frmDatabase;
    ui::Label lblDBActions;
    ui::ListBox lstDBAction;
    ui::CheckBox chkDBManualUpdate;
    PageButton bDeleteDB;
    PageButton bDBForceUpdate;
    ui::ProgressBar pbDBStatus;
    ui::Label Label15;
    ui::Label lblDBStatus;
    ui::Shape Shape1;
    ui::Shape Shape2;
    ui::Shape Shape3;

    ui::Frame frmExtensions;
    ui::Label lbAudioExt;
    ui::ListBox lstAudioExt;
    ui::Label lbVideoExt;
    ui::ListBox lstVideoExt;
    PageButton bAddAudioExt;
    PageButton bAddVideoExt;
    PageButton bDelAudioExt;
    PageButton bDelVideoExt;
    ui::Label lbCaution;

    event::Timer Timer1;

protected:
    void Form_Load() override;

private:
    // One of the two file-type lists and what it stands for.
    struct ExtensionKind {
        ui::ListBox& list;
        std::vector<std::string>& entries;
        std::string& joined;
        const char* section;
        const char* key;
        const char* word;  // "audio" or "video"
    };
    ExtensionKind audioKind();
    ExtensionKind videoKind();

    void wireHandlers();
    void layoutControls();
    void layoutBottomRow(ui::Size area);
    void layoutTabOne(ui::Size page);
    // Tab 1's controls inside its frames, frames excepted.
    std::vector<ui::Control*> tabOneControls();
    void wrapFrames();
    void fillDriveList();
    void fillExtensionLists();
    void readAutoPlayState();

    void TabStrip1_Click();
    void showTabOne(bool on);
    void unloadPage(const char* name);

    void bExitApp_Click();
    void FirstRun();
    void reloadScreens();
    void restartPlayer();

    void addExtension(ExtensionKind kind);
    void removeExtension(ExtensionKind kind);
    void bDBForceUpdate_Click();
    void bDeleteDB_Click();
    void RebuildDatabase(bool Confirm);
    void chkDBManualUpdate_Click();
    void enableDatabaseButtons();

    void cboCDDrive_Click();
    void chkbxMakeDXdefaultShell_Click();
    void chkDisableAutoPlay_Click();
    void DisableAutoPlay();
    void RestoreAutoPlay();
    void btnLaunchExplorer_Click();
    void btnPlaylistDir_Click();

    void showStatus(const char* word, bool wordOnlyWithManualDb, ui::Color one, bool blink, ui::Color three);

    // DBProgressControls over the database frame.
    int32_t barMax() override;
    void setBarMax(int32_t value) override;
    void setBarValue(int32_t value) override;
    void setBarVisible(bool on) override;
    void addAction(const std::string& line) override;
    void clearActions() override;
    int32_t actionCount() override;
    void selectAction(int32_t index) override;
    void setActionsVisible(bool on) override;
    void setActionsLabelVisible(bool on) override;
    void setStatusCaption(const std::string& text) override;
    void enableButtons() override;
    void repaint() override;

    event::EventLoop& loop_;
    // The frames' captions.
    std::vector<std::unique_ptr<ui::Label>> titles_;
    shell::SettingsPage* CurrentPage = nullptr;
    bool ControlsFilled = false;
    int32_t ExitRefusals = 0;
};

}  // namespace settingsui
