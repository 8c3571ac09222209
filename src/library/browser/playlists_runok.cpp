// Acting on the selected row: the tag's kind says what the row does. The
// hand-overs to the players are in playlists_handover.cpp.
#include <algorithm>
#include <string>

#include "core/busy.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "layout/skinfo.h"
#include "library/browsehistory.h"
#include "library/browser/errors.h"
#include "library/browser/playlists.h"
#include "library/itemtags.h"
#include "mediadb/mediatype.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

namespace library {

namespace {

// The back entry's tag of a database list, from the activated tag's value
// and argument.
std::string sqlBackTag(const std::string& value, const std::string& argument) {
    // Each step back drops one level of the argument. "A[Albums]B" goes back to "A[Albums]",
    // "A[Albums]" goes back to "A", an argument without the marker goes back to the bare word, and
    // an empty one goes back to BrowseAll.
    static const std::string kAlbums = "[Albums]";
    if (argument.empty()) {
        return "SQL:BrowseAll";
    }
    const size_t albums = argument.find(kAlbums);
    if (albums == std::string::npos) {
        return "SQL:" + value;
    }
    // Text after the marker means one album is open. For "A[Albums]B" the marker starts at 1 and
    // ends at 9, which is below the size of 10, so the first 9 characters are kept.
    if (albums + kAlbums.size() < argument.size()) {
        return "SQL:" + value + "|" + argument.substr(0, albums + kAlbums.size());
    }
    return "SQL:" + value + "|" + argument.substr(0, albums);
}

// The heading of a play list opened from its row: "12 - Party" is "Party";
// a first text not led by a number stays whole.
std::string listHeading(const std::string& first) {
    // For "12 - Party" the text before " -" is "12", which is numeric. The dash is at 3, so the
    // heading starts at 5. "Abba - Gold" has no number in front and is returned whole.
    if (first.find(" - ") == std::string::npos) {
        return first;
    }
    if (!runtime::Variant(first.substr(0, first.find(" -"))).isNumeric()) {
        return first;
    }
    // substr throws when its start lies past the end, hence the clamp. "12 - " starts exactly at
    // its size of 5 and gives an empty heading.
    return first.substr(std::min(first.find('-') + 2, first.size()));
}

bool endsWithXcl(const std::string& path) {
    // The size is tested first because size() - 4 is unsigned and would wrap for a shorter path.
    // The case of the extension does not matter.
    return path.size() >= 4 && runtime::toLowerAscii(path.substr(path.size() - 4)) == ".xcl";
}

}  // namespace

// Called from runok's handler, after the BusyScope there has already been unwound. The mode, the
// folder and the browsing flags are reset before Populate, so that the refill starts from the
// media folder and not from the state that failed.
void playlists::fallBackToRoot(int32_t errorNumber) {
    core::Settings& s = core::settings();
    core::ClearBusy();
    core::WriteDebugLog("Error in PlayList.Runok  Error:" + std::to_string(errorNumber));
    Mode = shell::librarymode::kMediaBrowser;
    s.CurrentBrowseDir = s.MediaDir;
    ShowingDatabaseList = false;
    BrowsingCD = false;
    BrowsingRemovable = false;
    Populate();
    lbLoading.setVisible(false);
}

// The order of the tests decides who gets the press: the external programs, then the list being
// built, then the on-screen keyboard, and only then the tag of the selected row. The parameter is
// ignored.
void playlists::runok(bool /*SkipGetFunction*/) {
    core::Settings& s = core::settings();
    try {
        // Held until the try block is left by a return, a throw or its end. Meanwhile Form_KeyDown
        // and the mouse wheel drop their input, so a second activation cannot start from them
        // during a fill.
        core::BusyScope busy;
        lbLoading.setVisible(true);
        lbLoading.Refresh();
        BrowsingXM = false;
        if (Mode == shell::librarymode::kExternalPrograms) {
            runApplication();
            return;
        }
        if (Mode == shell::librarymode::kPlaylistEditing && !OSKVisible && CurrentList != 0) {
            // The list being built has the focus: the tap removes its row.
            UCListBox2_Click();
            lbLoading.setVisible(false);
            return;
        }
        if (OSKVisible) {
            UCKeyboard.ClickIt();
            return;
        }
        // The tag and the first text are copied before the switch, because several branches empty
        // the list box they come from.
        const std::string tag = UCListBox.GetSelectedFileName();
        const ItemTag parts = SplitTag(tag);
        if (parts.kind == TagKind::None) {
            // A notice row; a tag without a kind is one too, but says so.
            if (!tag.empty()) {
                core::WriteDebugLog("A list entry without a kind is ignored: " + tag);
            }
            lbLoading.setVisible(false);
            return;
        }
        const std::string first = UCListBox.GetSelectedItemArtist();
        const std::string& value = parts.value;
        const std::string& argument = parts.argument;

        std::string left;  // the history element a step back leaves
        // The history is left alone while a list is being edited. Otherwise a selected number of 0
        // takes a step back if there is any history, and other rows append their tag, except those
        // that open an editor.
        if (Mode != shell::librarymode::kPlaylistEditing) {
            const runtime::Variant row = UCListBox.GetSelectedSongNum();
            // An empty number is tested before the conversion, so that a row without a number is
            // not taken for the step back.
            if (!row.isEmpty() && row.toLong() == 0 && !BrowseHistory.empty()) {
                HistoryBackStep back = BackBrowseHistory(BrowseHistory);
                BrowseHistory = std::move(back.history);
                left = std::move(back.left);
            } else if (parts.kind != TagKind::Edit) {
                BrowseHistory = AppendBrowseHistory(BrowseHistory, tag);
            }
        }
        // True means that the editor has dealt with the row. On false the row is handled below
        // like a browsed one, but without a history entry.
        if (Mode == shell::librarymode::kPlaylistEditing && runEditorRow(tag, first)) {
            return;
        }

        // MoveBack reads this flag to decide whether there is a level to go back to, so it must
        // not survive from the previous row.
        ShowingListFile = false;
        switch (parts.kind) {
            case TagKind::File: {
                ShowingDatabaseList = false;
                ShowingPresets = false;
                // The whole tag is compared here, before its value is looked up as a media type.
                if (tag == kTagDvdVideo) {
                    playDvd();
                    return;
                }
                const int16_t type = GetMediaType(value);
                if (type == mediadb::code(mediadb::DbMediaType::PlayList)) {
                    // RunTextSearch leaves its query here. A play list is read from a file, so the
                    // query of an earlier list must not stay behind.
                    CurrentSQL.clear();
                    lblCurrentFolderStatus.setCaption(listHeading(first));
                    ReadList(value);
                } else if (type == mediadb::code(mediadb::DbMediaType::Presets)) {
                    ReadPresets(value);
                } else if (type == mediadb::code(mediadb::DbMediaType::Audio) ||
                           type == mediadb::code(mediadb::DbMediaType::Video)) {
                    playFile(type);
                    return;
                } else {
                    // Nothing lists such a file; a hand-over would name the
                    // queue of an earlier activation.
                    core::WriteDebugLog("A file of no media type is not played: " + value);
                }
                break;
            }
            case TagKind::Path:
                // The arming lasts for one folder. It is cleared before anything else, and outside
                // editing RecurseFolder then replaces the normal opening of the folder.
                if (RecurseArmed != 0) {
                    RecurseArmed = 0;
                    const std::string picture = layout::SkinFile("recurse.gif");
                    // A missing or unreadable picture only leaves the old image in place; the
                    // folder is handled all the same.
                    if (core::FileExists(picture)) {
                        if (auto loaded = ui::Picture::load(picture)) {
                            Image12.setPicture(*loaded);
                        }
                    }
                    // While a list is built the button is only disarmed: the
                    // tree's listing writes the browse history, which that
                    // mode leaves alone.
                    if (Mode != shell::librarymode::kPlaylistEditing) {
                        RecurseFolder();
                        lbLoading.setVisible(false);
                        return;
                    }
                }
                ShowingPresets = false;
                // Only the media folder ends the browsing of a disc or a removable drive. In other
                // folders the flags stay, so Timer4 goes on watching the disc while its subfolders
                // are open.
                if (value == s.MediaDir) {
                    BrowsingCD = false;
                    BrowsingRemovable = false;
                }
                ListFromPlaylistBrowse = false;
                ShowingDatabaseList = false;
                // Must be set before Populate. MoveBack also compares it with MediaDir to see
                // whether the list is below the root.
                s.CurrentBrowseDir = value;
                Populate();
                break;
            case TagKind::Sql:
                ShowingPresets = false;
                BrowsingCD = false;
                BrowsingRemovable = false;
                ListFromPlaylistBrowse = true;
                ShowingDatabaseList = true;
                UCListBox.ClearAllArrays();
                // The back entry goes in first to become row 0, the row MoveBack selects. The text
                // searches empty the list again and add a back entry of their own.
                UCListBox.AddItem("<...>", "", sqlBackTag(value, argument), backpic);
                runBrowseWord(value, argument);
                break;
            case TagKind::Edit:
                // Read before an editor opens, while row 0 still belongs to the list being left.
                ListReturnTag =
                    first == "<...>" ? UCListBox.GetFileNameListusercontrol(0) : "PATH:" + s.MediaDir;
                if (endsWithXcl(value)) {
                    EditXMChannelList(value);
                } else {
                    ShowPlaylistEditor(value);
                    UCListBox.SelectItem(0);
                }
                break;
            case TagKind::Freq:
                ShowOSK("Label For: " + value, UCListBox.GetSelectedItemTitle());
                // The text searches use kinds 0 to 3 and kindInfo throws for others, so 4 keeps a
                // label entry apart from a search.
                SearchKind = 4;
                break;
            case TagKind::Xm:
                // Cleared at the start of each activation and set again only here, so a row of
                // another kind ends XM browsing.
                BrowsingXM = true;
                runXmTag(value, argument, first);
                break;
            default:
                break;
        }

        // Only a step back fills left. The row that had been opened is then selected again; a
        // result of 0 or less from MatchItem leaves the selection as the listing set it.
        if (s.UseBrowseHistory && !left.empty()) {
            const int32_t ReturnRow = UCListBox.MatchItem(left);
            if (ReturnRow > 0) {
                UCListBox.SelectItem(ReturnRow);
            }
        }
        lbLoading.setVisible(false);
    } catch (const std::exception& e) {
        const runtime::Error err = core::asRuntimeError(e);
        // The screen is brought back to the media folder first, for any error. Only errors outside
        // files and the database are reported as fatal afterwards.
        fallBackToRoot(err.number());
        // A vanished folder, a pulled disc or a busy database is no reason
        // to end the program.
        if (!isIoOrDatabase(err)) {
            core::ReportFatalError("An error occured in playlists.runok ", err.description(), err.number());
        }
    }
}

// Expects the back entry to be in the list already. The words for one artist, one genre or a
// search pass the argument on; the others ignore it.
void playlists::runBrowseWord(const std::string& word, const std::string& argument) {
    if (word == sqlword::kBrowseAll) {
        BrowseAll();
    } else if (word == sqlword::kBrowseArtist) {
        BrowseArtist(argument);
    } else if (word == sqlword::kBrowseGenre) {
        BrowseGenre(argument);
    } else if (word == sqlword::kBrowsePlaylist) {
        BrowsePlaylists();
    } else if (word == sqlword::kBrowseMusic) {
        BrowseMusic();
    } else if (word == sqlword::kBrowseVideo) {
        BrowseVideo();
    } else if (word == sqlword::kBrowseNewMusic) {
        BrowseNewMusic();
    } else if (word == sqlword::kTextSearch) {
        TextSearch();
    } else if (word == sqlword::kSearchArtist) {
        SearchArtist(argument);
    } else if (word == sqlword::kSearchTitle) {
        SearchTitle(argument);
    } else if (word == sqlword::kSearchGenre) {
        SearchGenre(argument);
    } else if (word == sqlword::kSearchPath) {
        SearchFileName(argument);
    } else {
        // An unknown word: the back entry alone.
        UCListBox.LoadList();
    }
}

void playlists::runXmTag(const std::string& value, const std::string& argument, const std::string& first) {
    const runtime::Variant row = UCListBox.GetSelectedSongNum();
    // Read before the list is emptied, since playing a channel needs the row that was chosen. An
    // empty number counts as 0.
    const int32_t selected = row.isEmpty() ? 0 : row.toLong();
    if (value.empty()) {
        UCListBox.ClearAllArrays();
        showXmMenu();
    } else {
        // A filled argument goes back one level, to the same value without an argument; that list
        // goes back to the bare XM tag, whose empty value shows the menu. A channel with an
        // argument adds no back entry and keeps the list on screen.
        if (value == "List" || argument.empty()) {
            UCListBox.ClearAllArrays();
            UCListBox.AddItem("<...>", "", std::string(kTagXm), backpic);
        } else if (value != "Channel") {
            UCListBox.ClearAllArrays();
            UCListBox.AddItem("<...>", "", std::string(kTagXm) + value, backpic);
        }
        if (value == "Categories") {
            ShowXMCategories(argument);
        } else if (value == "List") {
            ReadXMChannelList(argument, first);
        } else if (value == "ShowAll") {
            lblCurrentFolderStatus.setCaption("All XM Channels ");
            ShowXMChannels();
        } else if (value == "Channel") {
            // The caption tells whether the full channel list is showing. It must match the text
            // set for "ShowAll" exactly, including the trailing space.
            PlayXMList(selected, lblCurrentFolderStatus.caption() == "All XM Channels ");
        }
    }
    UCListBox.SelectItem(0);
    UCListBox.LoadList();
    lbLoading.setVisible(false);
}

}  // namespace library
