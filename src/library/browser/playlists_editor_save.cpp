// Saving the list being built under the name typed on the keyboard.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/busy.h"
#include "core/debuglog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/waits.h"
#include "dbaccess/listfile.h"
#include "dbaccess/listline.h"
#include "dbaccess/modDB.h"
#include "library/browser/playlists.h"
#include "library/itemtags.h"
#include "library/paths.h"
#include "platform/event/EventLoop.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/ui/MessageBox.h"

namespace library {

namespace fs = std::filesystem;

namespace {

// A typed name that would leave the folder or name no file saves nothing.
bool acceptableName(const std::string& name) {
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return false;
    }
    const std::string trimmed = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    return trimmed != "." && trimmed != ".." && name.find('/') == std::string::npos;
}

// The name a list file is shown by: its file name without the extension.
std::string listName(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    name.resize(name.size() >= 4 ? name.size() - 4 : 0);
    return name;
}

// Replaced whole, so a failed write leaves the old list. A list that is a
// link is not written over: a stick could lead it to any file of ours.
void writeInPlace(const std::string& path, const std::string& text) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        core::WriteDebugLog("A list that is a link is not written over: " + path);
        throw runtime::makeError(runtime::err::kPathFileAccessError, path);
    }
    try {
        profile::replaceFileAtomically(path, text);
    } catch (const runtime::Error&) {
        throw runtime::makeError(runtime::err::kPathFileAccessError, path);
    }
}

}  // namespace

void playlists::showStatus(const std::string& text) {
    SaveStatus = text;
    setHeading(text);
    lblCurrentFolderStatus.Refresh();
    // The status stands alone: nothing the driver does meanwhile is handled.
    core::BusyScope busy;
    core::LetMessagesRun(loop_, std::chrono::milliseconds(800));
    setHeading(SavedHeading);
}

void playlists::SaveList(const std::string& oString) {
    const core::Settings& s = core::settings();
    UCListBox2.SelectItem(0);
    const bool xm = UCListBox2.GetFileNameListusercontrol(0).find(kTagXm) != std::string::npos;
    const std::string kindWord = xm ? "XM Channel List " : "Playlist";
    const std::string programFolder = core::AppPath().string();
    const std::string editedName = listName(CurrentListFile);

    std::string path;
    bool moveEdited = false;
    if (!CurrentListFile.empty() && runtime::equalsIgnoreCase(oString, editedName)) {
        path = CurrentListFile;
    } else if (acceptableName(oString)) {
        if (xm) {
            // A list of that name in other letters is the one written over.
            path = profile::resolveFileName(joinPath(programFolder, oString + ".xcl")).string();
        } else if (CurrentListFile.empty()) {
            path = joinPath(s.PlayListDir, oString + ".m3u");
        } else if (CurrentListFile.starts_with(joinPath(programFolder, ""))) {
            path = joinPath(s.PlayListDir, oString + ".m3u");
            moveEdited = true;
        } else {
            path = CurrentListFile.substr(0, CurrentListFile.rfind('/') + 1) + oString + ".m3u";
        }
        if (!xm && path != CurrentListFile && core::FileExists(path) &&
            ui::MsgBox("A play list named " + oString + " exists. Replace it?",
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
            path.clear();
        }
    }

    if (path.empty()) {
        showStatus(kindWord + "Not Saved ");
        // Back where the editor was opened, as the keyboard's ESC goes.
        UCKeyboard_doquit();
        CurrentListFile.clear();
        SearchRunning = false;
        return;
    }

    QueueFile = path;
    std::vector<std::string> lines;
    for (int32_t i = 0; i < UCListBox2.ilistCount; ++i) {
        const std::string tag = UCListBox2.GetFileNameListusercontrol(i);
        if (xm) {
            lines.push_back(tag.starts_with(kTagXmChannel) ? tag.substr(kTagXmChannel.size()) : tag);
        } else if (tag.starts_with(kTagFile) && fitsListLine(tag.substr(kTagFile.size()), path)) {
            lines.push_back(tag.substr(kTagFile.size()));
        }
    }
    writeInPlace(path, listFileText(lines));
    if (moveEdited) {
        // Only now that the new file is whole.
        std::error_code ec;
        if (!fs::remove(CurrentListFile, ec) && ec) {
            core::WriteDebugLog("The edited list stays, it cannot be deleted: " + CurrentListFile);
        }
        CurrentListFile = path;
    }
    if (!xm && CurrentListFile != joinPath(programFolder, "favorites.m3u")) {
        UpdateMediaRecord(path);
    }
    showStatus(kindWord + (!CurrentListFile.empty() && oString == editedName ? "Has Been Updated "
                                                                             : "Saved: " + oString));

    HideOSK();
    Mode = SavedMode;
    Frame1.setVisible(true);
    Frame1.Refresh();
    DoLayout(Mode);
    Frame1.setVisible(false);
    UCListBox.ClearAllArrays();
    UCListBox2.ClearAllArrays();
    UCListBox2.setVisible(false);
    if (xm) {
        UCListBox.AddItem("<...>", "", std::string(kTagXm), backpic);
        ReadXMChannelList(QueueFile, oString);
        UCListBox.LoadList();
    } else {
        ReadList(QueueFile);
    }
    CurrentListFile.clear();
    SearchRunning = false;
}

}  // namespace library
