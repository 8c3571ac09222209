// Acting on the selected row: folders here; the other kinds of row come
// with their own pieces of work and are logged until then.
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "library/modDB.h"
#include "library/playlists/playlists.h"
#include "library/playlists/standins.h"
#include "platform/runtime/Error.h"

namespace library {

namespace {

void notAvailable(const std::string& name) {
    core::WriteDebugLog(name + " is not available");
}

// Errors of files, discs and the database: the list falls back to the root
// and the program goes on.
bool isIoOrDatabase(const runtime::Error& e) {
    // Negative numbers, 52 to 76 and 3000 to 3999 count as such errors: 53 and 3021 do, 13 does
    // not. runok reports the others as fatal after its fallback.
    const int32_t n = e.number();
    return n < 0 || (n >= 52 && n <= 76) || (n >= 3000 && n < 4000);
}

// The back entry's tag of a database list, from the activated tag's value
// and argument.
std::string sqlBackTag(const std::string& value, const std::string& argument) {
    static const std::string kAlbums = "[Albums]";
    // Each back tag drops one level. With value BrowseArtist, "X[Albums]Y" goes back to
    // "SQL:BrowseArtist|X[Albums]", that to "SQL:BrowseArtist|X", that to "SQL:BrowseArtist", and
    // a tag with no argument to "SQL:BrowseAll".
    if (argument.empty()) {
        return "SQL:BrowseAll";
    }
    const size_t albums = argument.find(kAlbums);
    if (albums == std::string::npos) {
        return "SQL:" + value;
    }
    // The marker is kept only when text follows it. Kept when it stands last, it would make the
    // back tag equal the activated one, and the step back would lead nowhere.
    if (albums + kAlbums.size() < argument.size()) {
        return "SQL:" + value + "|" + argument.substr(0, albums + kAlbums.size());
    }
    return "SQL:" + value + "|" + argument.substr(0, albums);
}

}  // namespace

// Takes the selected row's tag apart, moves BrowseHistory one step, then acts by kind. IsBusy is
// set first and cleared before each return and in the catch, so a new early return must clear it
// too. The row is read before the branches run, since the SQL branch clears the list's arrays.
void playlists::runok(bool /*SkipGetFunction*/) {
    core::Settings& s = core::settings();
    try {
        s.IsBusy = true;
        lbLoading.setVisible(true);
        lbLoading.Refresh();
        BrowsingXM = false;
        if (Mode == shell::librarymode::kExternalPrograms) {
            core::WriteDebugLog("The screen ExtAppTools is not available");
            s.IsBusy = false;
            lbLoading.setVisible(false);
            return;
        }
        // With CurrentList 0 and the keyboard hidden, the editor passes this test, goes through
        // the tag check and stops at the second editor test below, with the history untouched.
        if (Mode == shell::librarymode::kPlaylistEditing && (OSKVisible || CurrentList != 0)) {
            notAvailable("The play-list editor's runok");
            s.IsBusy = false;
            return;
        }
        if (OSKVisible) {
            UCKeyboard.ClickIt();
            s.IsBusy = false;
            return;
        }
        const std::string tag = UCListBox.GetSelectedFileName();
        const size_t colon = tag.find(':');
        // There is no kind to act on, so the history is left alone. An empty tag ends here without
        // a log line.
        if (colon == std::string::npos) {
            if (!tag.empty()) {
                core::WriteDebugLog("A list entry without a kind is ignored: " + tag);
            }
            s.IsBusy = false;
            lbLoading.setVisible(false);
            return;
        }
        const std::string first = UCListBox.GetSelectedItemArtist();
        const std::string kind = tag.substr(0, colon);
        std::string value = tag.substr(colon + 1);
        std::string argument;
        if (const size_t bar = value.find('|'); bar != std::string::npos) {
            argument = value.substr(bar + 1);
            value.resize(bar);
        }

        std::string left;  // the history element a step back leaves
        if (Mode != shell::librarymode::kPlaylistEditing) {
            const runtime::Variant row = UCListBox.GetSelectedSongNum();
            // Row number 0 with some history is a step back: "SQL:BrowseAll/PATH:%2Fm" becomes
            // "SQL:BrowseAll", and left becomes "PATH:/m". The last "/" is a true joint, since
            // encoding leaves none inside an element. With an empty history or no row number the
            // tag is added as a step forward, unless its kind is EDIT.
            if (!row.isEmpty() && row.toLong() == 0 && !BrowseHistory.empty()) {
                const size_t slash = BrowseHistory.rfind('/');
                left = standin::decodeHistoryElement(
                    slash == std::string::npos ? BrowseHistory : BrowseHistory.substr(slash + 1));
                BrowseHistory = slash == std::string::npos ? std::string() : BrowseHistory.substr(0, slash);
            } else if (kind != "EDIT") {
                const std::string element = standin::encodeHistoryElement(tag);
                BrowseHistory = BrowseHistory.empty() ? element : BrowseHistory + "/" + element;
            }
        }
        if (Mode == shell::librarymode::kPlaylistEditing) {
            notAvailable("The play-list editor's runok");
            s.IsBusy = false;
            return;
        }

        ShowingListFile = false;
        if (kind == "FILE") {
            ShowingDatabaseList = false;
            ShowingPresets = false;
            if (value == "DVDVIDEO") {
                notAvailable("The DVD hand-over");
            } else {
                switch (GetMediaType(value)) {
                    case 3:
                        notAvailable("ReadList");
                        break;
                    case 4:
                        notAvailable("ReadPresets");
                        break;
                    default:
                        notAvailable("The play queue hand-over");
                        break;
                }
            }
        } else if (kind == "PATH") {
            if (RecurseArmed != 0) {
                // Cleared before the work, so the arming serves one activation and the next PATH
                // row opens its folder as usual.
                RecurseArmed = 0;
                const std::string picture = layout::SkinFile("recurse.gif");
                if (core::FileExists(picture)) {
                    if (auto loaded = ui::Picture::load(picture)) {
                        Image12.setPicture(*loaded);
                    }
                }
                RecurseFolder();
                s.IsBusy = false;
                lbLoading.setVisible(false);
                return;
            }
            ShowingPresets = false;
            // The texts must match exactly, so a tag that leads to the root has to spell MediaDir
            // as the settings do for these two flags to be reset.
            if (value == s.MediaDir) {
                BrowsingCD = false;
                BrowsingRemovable = false;
            }
            ListFromPlaylistBrowse = false;
            ShowingDatabaseList = false;
            s.CurrentBrowseDir = value;
            Populate();
        } else if (kind == "SQL") {
            ShowingPresets = false;
            BrowsingCD = false;
            BrowsingRemovable = false;
            ListFromPlaylistBrowse = true;
            ShowingDatabaseList = true;
            UCListBox.ClearAllArrays();
            UCListBox.AddItem("<...>", "", sqlBackTag(value, argument), backpic);
            notAvailable(value);
            // The back entry alone, so the driver can leave the list.
            UCListBox.LoadList();
        } else if (kind == "EDIT") {
            ListReturnTag = first == "<...>" ? UCListBox.GetFileNameListusercontrol(0) : "PATH:" + s.MediaDir;
            // The length test comes first: with fewer than four characters, size() - 4 would wrap
            // and substr would throw. The ending is case-sensitive, so ".XCL" takes the other way.
            notAvailable(value.size() >= 4 && value.substr(value.size() - 4) == ".xcl"
                             ? "EditXMChannelList"
                             : "ShowPlaylistEditor");
        } else if (kind == "FREQ") {
            notAvailable("ShowOSK");
        } else if (kind == "XM") {
            BrowsingXM = true;
            notAvailable("The XM lists");
        }

        // After a step back, the row of the element just left is selected again. On a step forward
        // left is empty, and a result of 0 or less leaves the selection alone.
        if (s.UseBrowseHistory && !left.empty()) {
            const int32_t ReturnRow = UCListBox.MatchItem(left);
            if (ReturnRow > 0) {
                UCListBox.SelectItem(ReturnRow);
            }
        }
        lbLoading.setVisible(false);
        s.IsBusy = false;
    } catch (const std::exception& e) {
        const runtime::Error err = core::asRuntimeError(e);
        s.IsBusy = false;
        core::WriteDebugLog("Error in PlayList.Runok  Error:" + std::to_string(err.number()));
        // The fallback runs for every error caught here: browser mode and the media folder are set
        // first, then Populate is called. Numbers outside isIoOrDatabase are reported as well.
        Mode = shell::librarymode::kMediaBrowser;
        s.CurrentBrowseDir = s.MediaDir;
        ShowingDatabaseList = false;
        Populate();
        lbLoading.setVisible(false);
        if (!isIoOrDatabase(err)) {
            core::ReportFatalError("An error occured in playlists.runok ", err.description(), err.number());
        }
    }
}

}  // namespace library
