#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/io/Files.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/TextBox.h"
#include "settingsui/common/PageButton.h"
#include "shell/screens/SettingsPage.h"

namespace event {
class EventLoop;
}

namespace settingsui {

// The folder synchronisation page: mirrors a source tree (a USB stick)
// into the destination tree (the media folder), keeping replaced files in
// a dated backup folder when asked, writing the daily sync log and handing
// every copied file to the media database.
class settingsSYNC final : public shell::SettingsPage {
public:
    explicit settingsSYNC(event::EventLoop& loop);
    ~settingsSYNC() override;

    // What a copied file is handed to; the library's record update unless
    // replaced (benchmarks time it, tests watch it).
    std::function<void(const std::string&)> UpdateRecord;

    int32_t checkedCount() const noexcept { return CheckedCount; }
    int32_t copiedCount() const noexcept { return CopiedCount; }
    int32_t backupCount() const noexcept { return BackupCount; }
    bool running() const noexcept { return running_; }

    ui::Frame frmAutoSync;
    ui::Label lblSource;
    ui::TextBox txtSource;
    PageButton cmdSource;
    ui::Label lblDestination;
    ui::TextBox txtDest;
    PageButton cmdDest;
    ui::CheckBox chkOverwrite;
    PageButton cmdSync;
    ui::Frame picStatus;
    ui::Label lblStatus;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void layOut() override;

private:
    void txtSource_Validate(bool& cancel);
    void txtDest_Validate(bool& cancel);
    void cmdSource_Click();
    void cmdDest_Click();
    void chkOverwrite_Click();
    void cmdSync_Click();

    void CopyFiles();
    // One file of the current folder (the file steps of a run).
    void copyOne(const std::string& folder, const std::string& target, const io::FolderEntry& file);
    void backupFile(const std::string& sourceFile, const std::string& target, const std::string& name,
                    io::FileTime sourceTime);
    // Copies and accounts for one file; on failure logs it and puts back
    // what was archived.
    void copyAndRecord(const std::string& sourceFile, const std::string& targetFile, io::CopyMode mode,
                       const std::string& archived);
    void spaceStop();
    void setRunning(bool on);
    const ui::Form& dialogOwner() const;

    event::EventLoop& loop_;
    std::unique_ptr<ui::Label> frameTitle_;
    std::string SourcePath;
    std::string DestPath;
    bool MakeBackups = false;
    std::string BackupFolderName;
    bool AbortRequested = false;
    int32_t CheckedCount = 0;
    int32_t CopiedCount = 0;
    int32_t BackupCount = 0;
    bool stoppedForSpace_ = false;
    bool running_ = false;
    // While the load puts the box back to its design state.
    bool resetting_ = false;
};

}  // namespace settingsui
