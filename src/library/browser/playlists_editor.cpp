// The play-list editor: opening it, the two lists' taps and paging, adding
// while a list is built, and showing a saved list. The save is in
// playlists_editor_save.cpp.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "core/busy.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/listfile.h"
#include "dbaccess/modDB.h"
#include "dbaccess/queuereader.h"
#include "library/browser/errors.h"
#include "library/browser/playlists.h"
#include "library/itemtags.h"
#include "platform/ado/Connection.h"
#include "platform/event/EventLoop.h"
#include "platform/profile/ListFile.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

namespace library {

namespace {

constexpr const char* kNoValidFiles = "<No Valid Filenames in the Playlist>";

// The text of a list file within the list bounds; throws runtime::Error 53
// when it is gone.
std::string readListText(const std::string& path) {
    std::optional<std::string> text = readBoundedList(path);
    if (!text) {
        throw runtime::makeError(runtime::err::kFileNotFound, path);
    }
    return std::move(*text);
}

// One read transaction over a list's rows: the database file is locked and
// checked once for the list, not once for each row's tag.
class ReadSnapshot {
public:
    ReadSnapshot() {
        if (core::settings().DBStatus == core::dbstatus::kReady && dbConn().State() != 0) {
            open_ = !core::attempt([] { dbConn().Execute("BEGIN"); });
        }
    }
    ~ReadSnapshot() {
        if (open_) {
            core::attempt([] { dbConn().Execute("COMMIT"); });
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    bool open_ = false;
};

// Calls `entry` with each line of the list's text that names an existing
// file, up to the entry bound (a cut is logged). A line costs a file check
// and a tag lookup, so the lines go in batches, each one read transaction,
// with the messages let run between them: a long list from a stick leaves
// the screen alive.
template <class Entry>
void forEachListedFile(event::EventLoop& loop, const std::string& path, std::string_view text,
                       Entry&& entry) {
    constexpr size_t kBatch = 500;
    std::vector<std::string_view> lines = listFileLines(text, profile::kMaxListEntries + 1);
    if (lines.size() > profile::kMaxListEntries) {
        lines.pop_back();
        logListEntriesCut(path);
    }
    for (size_t from = 0; from < lines.size(); from += kBatch) {
        if (from > 0) {
            loop.pumpPending();
        }
        const ReadSnapshot snapshot;
        for (size_t i = from; i < std::min(lines.size(), from + kBatch); ++i) {
            const std::string file(lines[i]);
            if (core::FileExists(file)) {
                entry(file);
            }
        }
    }
}

int32_t selectedRow(const controls::UCListBox& list) {
    const runtime::Variant row = list.GetSelectedSongNum();
    return row.isEmpty() ? 0 : row.toLong();
}

}  // namespace

void playlists::wireEditor() {
    UCListBox2.Click = [this] {
        if (!core::settings().IsBusy) {
            UCListBox2_Click();
        }
    };
    UCListBox.StartPaging = [this](int32_t& Direction) { UCListBox_StartPaging(Direction); };
    UCListBox2.StartPaging = [this](int32_t& Direction) { UCListBox2_StartPaging(Direction); };
    UCListBox.StopPaging = [this] { UCListBox_StopPaging(); };
    UCListBox2.StopPaging = [this] { UCListBox2_StopPaging(); };
}

void playlists::closeMenuIfOpen() {
    if (Frame3.visible()) {
        Image7_Click();
    }
}

void playlists::ShowPlaylistEditor(const std::string& ListPath) {
    lbLoading.setVisible(true);
    ShowingListFile = false;
    SavedHeading = lblCurrentFolderStatus.caption();
    SavedMode = Mode;
    setHeading(ListPath.empty() ? "Edit Playlist " : "Build Playlist ");
    Mode = shell::librarymode::kPlaylistEditing;
    Frame1.setVisible(true);
    Frame1.Refresh();
    DoLayout(Mode);
    Frame1.setVisible(false);
    UCListBox2.ClearAllArrays();
    CurrentListFile = ListPath;
    if (ListPath.empty()) {
        Populate();
        return;
    }
    int32_t counter = 1;
    if (core::FileExists(ListPath)) {
        const std::string text = readListText(ListPath);
        forEachListedFile(loop_, ListPath, text, [&](const std::string& path) {
            const tagreader::TagInfo info = GetDBTag(path);
            UCListBox2.AddItem(std::to_string(counter) + " - " + info.Artist + " - ", info.Title,
                               std::string(kTagFile) + path, mp3pic);
            ++counter;
        });
    } else {
        // Deleted since it was listed: an empty list under its name.
        core::WriteDebugLog("The play list to edit is missing: " + ListPath);
    }
    if (counter == 1) {
        UCListBox2.AddItem(kNoValidFiles, "", "", alertPic);
    }
    UCListBox2.LoadList();
    Populate();
}

void playlists::UCListBox_Click() {
    if (core::settings().IsBusy) {
        return;
    }
    closeMenuIfOpen();
    if (Mode == shell::librarymode::kPlaylistEditing) {
        CurrentList = 0;
        UCListBox.UseSelBar = true;
        UCListBox2.UseSelBar = false;
        UCListBox.ReDrawList();
        UCListBox2.ReDrawList();
    }
    runok();
}

void playlists::UCListBox2_Click() {
    closeMenuIfOpen();
    CurrentList = 1;
    UCListBox2.UseSelBar = true;
    UCListBox.UseSelBar = false;
    const int32_t row = selectedRow(UCListBox2);
    // Channel lists keep their rows as they are; play lists count anew.
    const bool xm = UCListBox2.GetSelectedFileName().find(kTagXm) != std::string::npos;
    if (UCListBox2.ilistCount > 1 || row != 0) {
        UCListBox2.RemoveItem(row, !xm);
        UCListBox.ReDrawList();
        UCListBox2.ReDrawList();
        return;
    }
    UCListBox2.ClearAllArrays();
    UCListBox2.AddItem(kNoValidFiles, "", "", alertPic);
    UCListBox2.LoadList();
    UCListBox2.UseSelBar = false;
    CurrentList = 0;
    UCListBox.UseSelBar = true;
    UCListBox.SelectItem(selectedRow(UCListBox));
    UCListBox.ReDrawList();
    UCListBox2.ReDrawList();
}

void playlists::UCListBox_StartPaging(int32_t Direction) {
    CurrentList = 0;
    (Direction == controls::held::kPageUp ? heldTouch.pageUp : heldTouch.pageDown).press();
}

void playlists::UCListBox2_StartPaging(int32_t Direction) {
    CurrentList = 1;
    (Direction == controls::held::kPageUp ? heldTouch.pageUp : heldTouch.pageDown).press();
}

void playlists::UCListBox_StopPaging() {
    (heldTouch.HeldButton == controls::held::kPageUp ? heldTouch.pageUp : heldTouch.pageDown).release();
}

void playlists::UCListBox2_StopPaging() {
    UCListBox_StopPaging();
}

bool playlists::runEditorRow(const std::string& tag, const std::string& first) {
    const ItemTag parts = SplitTag(tag);
    CurrentSQL.clear();
    if (parts.kind == TagKind::Path || parts.kind == TagKind::Sql) {
        return false;
    }
    if (parts.kind == TagKind::File) {
        ShowingDatabaseList = false;
        // Notices and the tracks of an audio CD never go into a list.
        if (!first.starts_with("<No V") && !BrowsingCD) {
            if (UCListBox2.GetSelectedItemArtist().starts_with("<No V")) {
                UCListBox2.ClearAllArrays();
            }
            bool present = false;
            for (int32_t i = 0; i < UCListBox2.ilistCount && !present; ++i) {
                present = UCListBox2.GetFileNameListusercontrol(i) == tag;
            }
            if (!present) {
                const size_t hyphen = first.find('-');
                const std::string rest = hyphen == std::string::npos ? first : first.substr(hyphen + 1);
                UCListBox2.AddItem(std::to_string(UCListBox2.ilistCount + 1) + " -" + rest,
                                   UCListBox.GetSelectedItemTitle(), tag, mp3pic, picFILLER);
                UCListBox2.LoadList();
                UCListBox2.SelectItem(UCListBox2.ilistCount, true);
            }
        }
    } else if (parts.kind == TagKind::Xm) {
        BrowsingXM = true;
        ShowingDatabaseList = false;
        addXmChannel(tag);
    }
    lbLoading.setVisible(false);
    core::ClearBusy();
    return true;
}

void playlists::ReadList(const std::string& ListPath) {
    core::Settings& s = core::settings();
    int32_t counter = 1;
    UCListBox.ClearAllArrays();
    UCListBox2.ClearAllArrays();
    if (!ListPath.empty()) {
        ShowingListFile = true;
        UCListBox.AddItem("<...>", "", ListReturnTag.empty() ? "PATH:" + s.MediaDir : ListReturnTag, backpic);
        UCListBox.AddItem("<Edit This List>", "", std::string(kTagEdit) + ListPath, playlistpic);
        const std::optional<runtime::Error> failed = core::attempt([&] {
            const std::string text = readListText(ListPath);
            forEachListedFile(loop_, ListPath, text, [&](const std::string& path) {
                const tagreader::TagInfo info = GetDBTag(path);
                AddFileItem(int16_t(counter), info.Artist, info.Title, path, 1);
                ++counter;
            });
        });
        if (failed) {
            // A list deleted since it was listed, or a database gone busy:
            // the list shows what it could read.
            if (!isIoOrDatabase(*failed)) {
                core::ReportFatalError("An error occured in playlists.ReadList  ", failed->description(),
                                       failed->number());
                return;
            }
            core::WriteDebugLog("The play list cannot be read: " + ListPath + " (" + failed->description() +
                                ")");
        }
    }
    if (counter == 1) {
        if (UCListBox.ilistCount == 0 || UCListBox.GetArtistListusercontrol(0) != "<...>") {
            std::string back;
            if (ListFromPlaylistBrowse) {
                back = "SQL:BrowsePlaylist";
            } else if (s.CurrentBrowseDir.substr(0, 2) == s.CDDriveLetter.substr(0, 2)) {
                back = "PATH:" + s.MediaDir;
            } else {
                back = "PATH:" + s.CurrentBrowseDir;
            }
            UCListBox.AddItem("<...>", "", back, backpic);
        }
        UCListBox.AddItem(kNoValidFiles, "", "", alertPic);
    }
    UCListBox.LoadList();
    lbLoading.setVisible(false);
}

}  // namespace library
