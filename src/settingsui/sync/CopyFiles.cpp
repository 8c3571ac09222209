// One synchronisation run: the breadth-first walk of the source tree and
// the steps for each file.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <system_error>

#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "platform/drives/Drives.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Date.h"
#include "platform/ui/MessageBox.h"
#include "settingsui/sync/SyncPaths.h"
#include "settingsui/sync/settingsSYNC.h"

namespace settingsui {

namespace {

constexpr const char* kMarker = "dx_do_not_copy.*";

// A lone "/" is kept, since stripping it would leave an empty path.
std::string withoutSlash(std::string path) {
    if (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The error code overload does not throw, and nothing is returned either: a folder that could not
// be made shows up only in the steps that follow.
void makeFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(withoutSlash(folder), ec);
}

// An unreadable size counts as 0, so the space test in copyOne then asks for room for the whole
// new file.
int64_t sizeOf(const std::string& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

}  // namespace

// An early return leaves only the lambda, so the resets after it also run for a refused run. There
// summary is still false, which keeps the drive message on the label from being replaced by
// totals.
void settingsSYNC::CopyFiles() {
    bool summary = false;
    core::trap("An error occured in settings.CopyFiles ", [&] {
        // A run into nowhere or into its own source is refused outright.
        if (sync::destinationRefused(SourcePath, DestPath)) {
            ui::MsgBox("Not a valid directory!", ui::vbExclamation, "Drivolantix");
            return;
        }
        lblStatus.setCaption("Checking for source drive availability...");
        drives::DriveSystem& drives = drives::system();
        const std::string root = drives.driveOf(SourcePath);
        if (root.empty() || !drives.isReady(root)) {
            lblStatus.setCaption("Drive " + root + "not available");
            return;
        }
        // Taken once per run, so every file archived by this run goes under the same folder name
        // however long the walk lasts.
        BackupFolderName = sync::backupFolderName(runtime::Now());
        CheckedCount = 0;
        CopiedCount = 0;
        BackupCount = 0;
        stoppedForSpace_ = false;
        summary = true;
        setRunning(true);

        // New folders join at the back and are taken from the front: with subfolders A and B and a
        // folder A/C, the order is A, B, A/C.
        std::deque<std::string> queue{SourcePath};
        while (!queue.empty() && !AbortRequested) {
            const std::string current = sync::makePath(queue.front());
            queue.pop_front();
            const std::string target = sync::targetFolder(DestPath, SourcePath, current);
            // The subfolders of a marked folder are never queued, so the marker shuts out the
            // whole branch. On the source folder itself it ends the run with nothing checked.
            if (io::folderHolds(current, kMarker)) {
                continue;
            }
            const auto entries = io::listFolder(current);
            // A folder that gives no listing is passed over alone; the rest of the queue is still
            // walked.
            if (!entries) {
                continue;
            }
            for (const io::FolderEntry& e : *entries) {
                // The flag can change during the previous entry, through spaceStop or through an
                // event handled by pumpPending. This break leaves the listing, and the outer
                // condition then ends the walk.
                if (AbortRequested) {
                    break;
                }
                // Links are never followed: one to a folder may loop or leave
                // the source, one to a file may name any file of ours (a key).
                if (sync::isSkippedName(e.name) || e.isLinkToFolder) {
                    continue;
                }
                if (e.isLinkToFile) {
                    core::WriteSyncLog("skipped link: " + current + e.name);
                    continue;
                }
                // Counted after the skips above, so links and skipped names stay out of the total,
                // while folders are part of it.
                ++CheckedCount;
                lblStatus.setCaption("Checking: " + current + e.name);
                if (e.isFolder) {
                    queue.push_back(current + e.name);
                } else {
                    copyOne(current, target, e);
                }
                // The walk holds this thread, so a click on Abort or an unload gets through only
                // here, between two entries. A single long copy is not interrupted.
                loop_.pumpPending();
            }
        }
    });
    // Cleared once the walk is over, or the next run would find its loop condition false at once
    // and check nothing.
    AbortRequested = false;
    cmdSync.setCaption("Synchronize Now");
    setRunning(false);
    if (!summary) {
        return;
    }
    // A run stopped by the user still shows its totals; only a lack of space replaces them.
    if (stoppedForSpace_) {
        lblStatus.setCaption("Sync could not complete due to insufficient disk space");
    } else {
        lblStatus.setCaption("Files checked: " + std::to_string(CheckedCount) + "  Copied: " +
                             std::to_string(CopiedCount) + "   Made backup: " + std::to_string(BackupCount));
    }
}

void settingsSYNC::copyOne(const std::string& folder, const std::string& target,
                           const io::FolderEntry& file) {
    const std::string sourceFile = folder + file.name;
    const std::string targetFile = target + file.name;
    // Only folders that receive a file are made.
    makeFolders(target);
    // Asked after makeFolders, so that the path being asked about normally exists.
    const int64_t free = core::GetDiskFreeEx(withoutSlash(target));
    const auto length = static_cast<int64_t>(file.size);
    if (core::FileExists(targetFile)) {
        if (free > length - sizeOf(targetFile)) {
            backupFile(sourceFile, target, file.name, file.lastWrite);
        } else {
            spaceStop();
        }
        return;
    }
    // The test is strict: a file exactly as large as the free space is refused. That ends the
    // whole run, so smaller files later in the walk are not tried either.
    if (free > length) {
        lblStatus.setCaption("Copying: " + sourceFile);
        core::WriteSyncLog("copying: " + sourceFile + "  to  " + targetFile);
        // With no old file in the way there is nothing to put back, hence the empty archive path.
        copyAndRecord(sourceFile, targetFile, io::CopyMode::NeverOverwrite, {});
    } else {
        spaceStop();
    }
}

void settingsSYNC::backupFile(const std::string& sourceFile, const std::string& target,
                              const std::string& name, io::FileTime sourceTime) {
    const bool finished = core::trap("An error occured in settings.backupFile ", [&] {
        const std::string targetFile = target + name;
        // Compared at the coarser step of the two file systems, so that a
        // copy on FAT still counts as unchanged.
        const auto targetTime = io::lastWriteTime(targetFile);
        const int step = std::max(io::timeResolution(sourceFile), io::timeResolution(targetFile));
        // Only the write times decide. Any difference beyond the step leads to a copy, even when
        // the target is the newer file, and so does a target time that could not be read. An
        // unchanged file adds to neither the copied nor the backup count.
        if (targetTime && io::sameWriteTime(*targetTime, sourceTime, step)) {
            return;
        }
        // Stays empty unless the move below succeeds, because copyAndRecord takes a non-empty path
        // to mean an old file must go back if the copy fails.
        std::string archived;
        if (MakeBackups) {
            // Each target folder gets its own backup folder, for example
            // "/media/a/backup_03022024_101500/". The name already ends in "/", so the file name
            // can be appended directly.
            const std::string backupFolder = target + BackupFolderName;
            makeFolders(backupFolder);
            core::WriteSyncLog("archiving: " + targetFile + "  to  " + backupFolder + name);
            if (io::moveFile(targetFile, backupFolder + name)) {
                archived = backupFolder + name;
                ++BackupCount;
            }
        }
        lblStatus.setCaption("Copying: " + sourceFile);
        core::WriteSyncLog("copying: " + sourceFile + "  to  " + targetFile);
        copyAndRecord(sourceFile, targetFile, io::CopyMode::Replace, archived);
    });
    if (!finished) {
        AbortRequested = true;  // the error report ends the program; walk no further
    }
}

void settingsSYNC::copyAndRecord(const std::string& sourceFile, const std::string& targetFile,
                                 io::CopyMode mode, const std::string& archived) {
    if (io::copyFile(sourceFile, targetFile, mode)) {
        // Receives the path of the new copy, not of the source. The member must hold a callable,
        // as calling an empty std::function throws.
        UpdateRecord(targetFile);
        ++CopiedCount;
        return;
    }
    core::WriteSyncLog("copy failed: " + sourceFile + "  to  " + targetFile);
    // The old file goes back where it was: nothing was replaced after all.
    if (!archived.empty() && io::moveFile(archived, targetFile)) {
        // Taken back only when the move succeeded, so the total still counts a file that stayed in
        // the backup folder.
        --BackupCount;
    }
}

// Two flags are needed: AbortRequested stops the walk but is cleared before the final message is
// chosen, while stoppedForSpace_ lasts until the next run starts.
void settingsSYNC::spaceStop() {
    AbortRequested = true;
    stoppedForSpace_ = true;
    core::WriteSyncLog("sync aborted due to insufficient disk space");
}

}  // namespace settingsui
