// The XM lists: the menu, the categories, all channels and a saved channel
// list, each built afresh from the channel table and the list files. The
// editor and the hand-over to the audio player are in playlists_xm_play.cpp.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/settings.h"
#include "dbaccess/queuereader.h"
#include "library/browser/playlists.h"
#include "library/itemtags.h"
#include "library/sorts.h"
#include "library/xmlistfiles.h"
#include "platform/profile/ProfileFile.h"
#include "shell/screens/XMChannelInfo.h"

namespace library {

namespace fs = std::filesystem;

namespace {

// Channel 47 becomes kTagXmChannel followed by "47". The editor's addXmChannel cuts that prefix
// off, parses the rest back to a number and compares whole tags to find duplicates, so each row of
// a channel must carry exactly this form.
std::string channelTag(int16_t channel) {
    return std::string(kTagXmChannel) + std::to_string(channel);
}

// The channel list files of the program folder, in the order the folder
// gives them.
std::vector<std::string> xmListFileNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // Opening the folder and stepping through it both report into ec instead of throwing. A
    // failure ends the loop, and the names found up to then are still returned after the log
    // entry.
    for (fs::directory_iterator it(core::AppPath(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A code of its own: an entry whose type cannot be read is passed over, where the same
        // failure in ec would end the whole walk.
        std::error_code ignored;
        if (isXmListFileName(name) && it->is_regular_file(ignored)) {
            names.push_back(name);
        }
    }
    if (ec) {
        core::WriteDebugLog("The channel lists cannot be listed: " + ec.message());
    }
    return names;
}

}  // namespace

// The result refers to the member xmpic, which the next call overwrites, so a caller must use or
// copy the picture before asking for another channel's. An empty logo path, one containing
// "default.gif" and a file that does not load all give xmdefault.
const ui::Picture& playlists::xmChannelPicture(int16_t Channel) {
    const std::string logo = shell::xmChannelInfo().GetXMLogo(Channel);
    if (logo.empty() || logo.find("default.gif") != std::string::npos) {
        xmpic = xmdefault;
    } else if (std::optional<ui::Picture> loaded = ui::Picture::load(logo)) {
        xmpic = std::move(*loaded);
    } else {
        core::WriteDebugLog("The XM logo cannot be shown: " + logo);
        xmpic = xmdefault;
    }
    return xmpic;
}

// The target list is a parameter because the editor fills UCListBox2 through this as well, while
// the browse lists fill UCListBox.
void playlists::addXmShortRow(controls::UCListBox& list, int16_t Channel, const std::string& Name) {
    list.AddItem(xmShortRowText(Channel, Name, core::settings().hideXMChanNo), "", channelTag(Channel),
                 xmChannelPicture(Channel));
}

void playlists::showXmMenu() {
    setHeading("XM Channels and Categories ");
    UCListBox.AddItem("<...>", "", std::string(kTagPath) + core::settings().MediaDir, backpic);
    UCListBox.AddItem("Categories", "", std::string(kTagXm) + "Categories", xmdefault);
    UCListBox.AddItem("<Build New Channel List>", "", std::string(kTagEdit) + ".xcl", playlistpic);
    const std::string folder = core::AppPath().string();
    for (const std::string& name : xmListFileNames()) {
        // The row shows entry.text, while its tag carries entry.path after "List|", so the shown
        // name can differ from the file's.
        const XmListFileEntry entry = xmListFileEntry(folder, name);
        UCListBox.AddItem(entry.text, "", std::string(kTagXm) + "List|" + entry.path, playlistpic);
    }
    UCListBox.AddItem("Show All Channels", "", std::string(kTagXm) + "ShowAll", xmdefault);
}

// With a category this lists its valid channels, with an empty one the categories themselves. The
// comparison is exact, so letter case counts.
void playlists::ShowXMCategories(const std::string& Category) {
    const shell::XMChannelInfo& table = shell::xmChannelInfo();
    if (!Category.empty()) {
        setHeading("XM Category: " + Category + " ");
        for (int16_t n = kFirstXmChannel; n <= kLastXmChannel; ++n) {
            const core::XMChannel info = table.channel(n);
            // Invalid channels are dropped here but not when the categories are gathered below, so
            // a category whose channels are all gone gives a heading without rows.
            if (info.ChanValid && info.ChanCategory == Category) {
                addXmShortRow(UCListBox, n, info.ChanName);
            }
        }
        return;
    }
    setHeading("XM Categories ");
    // Channels gone since keep their category listed.
    std::vector<std::string> categories;
    for (int16_t n = kFirstXmChannel; n <= kLastXmChannel; ++n) {
        std::string category = table.channel(n).ChanCategory;
        if (!category.empty() &&
            std::find(categories.begin(), categories.end(), category) == categories.end()) {
            categories.push_back(std::move(category));
        }
    }
    ShellSortVariantArray(categories);
    // With no category known, one empty name is put in, so the loop below still adds a row; its
    // text is empty and its tag ends in the bar.
    if (categories.empty()) {
        categories.emplace_back();
    }
    for (const std::string& category : categories) {
        UCListBox.AddItem(category, "", std::string(kTagXm) + "Categories|" + category, xmdefault);
    }
}

// Rows are only appended: no heading is set and nothing is cleared. EditXMChannelList relies on
// this, as it sets its own heading, clears UCListBox first and loads the list afterwards.
void playlists::ShowXMChannels() {
    const shell::XMChannelInfo& table = shell::xmChannelInfo();
    // Channel 0 is the receiver's own.
    for (int16_t n = kFirstXmChannel + 1; n <= kLastXmChannel; ++n) {
        const core::XMChannel info = table.channel(n);
        if (info.ChanValid) {
            addXmShortRow(UCListBox, n, info.ChanName);
        }
    }
}

void playlists::ReadXMChannelList(const std::string& ListPath, const std::string& ListName) {
    // The menu's path has its first letter upper-cased: the file may differ.
    const std::string file = profile::resolveFileName(ListPath).string();
    std::error_code ec;
    const std::optional<std::string> text =
        fs::is_regular_file(file, ec) ? profile::readFileText(file) : std::nullopt;
    if (!text) {
        // A missing file is not logged; something that exists but is no regular file, or cannot be
        // read, is.
        if (fs::exists(file, ec)) {
            core::WriteDebugLog("The channel list cannot be read: " + file);
        }
        UCListBox.AddItem("<No Valid Channels in List>", "", "", alertPic);
        return;
    }
    // Set only once the text has been read, so the return above leaves the flag as it was.
    ShowingListFile = true;
    setHeading(ListName + " ");
    // The tag holds the resolved name, so the editor opens the same file that was read here.
    // PlayXMList knows this row by the kTagEdit in its tag and does not count it as a channel.
    UCListBox.AddItem("<Edit This List>", "", std::string(kTagEdit) + file, playlistpic);
    const shell::XMChannelInfo& table = shell::xmChannelInfo();
    const bool hideNumber = core::settings().hideXMChanNo;
    // Rows keep the order parseXmChannels gives. A channel no longer valid gets no row, so a list
    // of such channels alone shows just the edit row.
    for (const int16_t n : parseXmChannels(*text)) {
        const core::XMChannel info = table.channel(n);
        if (info.ChanValid) {
            UCListBox.AddItem(xmLongRowText(n, info.ChanName, info.ChanArtist, hideNumber), info.ChanTitle,
                              channelTag(n), xmChannelPicture(n));
        }
    }
}

}  // namespace library
