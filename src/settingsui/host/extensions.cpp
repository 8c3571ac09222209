// The audio and video file-type lists.
#include "core/app.h"
#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/textfunctions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/paths.h"
#include "settingsui/host/settings.h"

namespace settingsui {

namespace {

// Adds and removes the file types that count as audio or video, with one pair of methods for both.
// audioKind() and videoKind() bundle a list box with its entries, its joined text and its place in
// the settings file. A change reaches all of these and then starts a rebuild without asking.
// databaseReady() comes first in both methods, so the lists change only while the database is
// ready.
bool databaseReady() {
    if (core::settings().DBStatus == core::dbstatus::kReady) {
        return true;
    }
    ui::MsgBox("Please wait for the database to finish", ui::vbOKOnly);
    return false;
}

}  // namespace

settings::ExtensionKind settings::audioKind() {
    core::Settings& s = core::settings();
    return {lstAudioExt, s.AudioExt, s.AudioExtensions, "audio_player", "AudioExtensions", "audio"};
}

settings::ExtensionKind settings::videoKind() {
    core::Settings& s = core::settings();
    return {lstVideoExt, s.VideoExt, s.VideoExtensions, "video_player", "VideoExtensions", "video"};
}

// An entry that would split into two, repeat one listed or be empty is
// refused: nothing is written and no rebuild starts.
void settings::addExtension(ExtensionKind kind) {
    if (!databaseReady()) {
        return;
    }
    const std::string typed = ui::InputBox("Type in a new file extension.  Example: MP3");
    if (typed.empty()) {
        return;
    }
    std::string refusal;
    // The entry is checked against the joined text, split afresh. The reason for a refusal goes
    // only to the debug log; no message box appears.
    const std::optional<std::string> ext = acceptedExtension(typed, core::Split(kind.joined, ':'), refusal);
    if (!ext) {
        core::WriteDebugLog("The " + std::string(kind.word) + " extension \"" + typed +
                            "\" was not added: " + refusal);
        return;
    }
    kind.list.AddItem(*ext);
    kind.list.setListIndex(kind.list.ListCount() - 1);
    kind.entries.push_back(*ext);
    // The colon goes only between entries: "MP3" and "WAV" give "MP3:WAV", while an empty list
    // gives "WAV" without a leading colon, which would split off an empty entry.
    kind.joined = kind.joined.empty() ? *ext : kind.joined + ":" + *ext;
    core::WriteINI(core::settingsFile(), kind.section, kind.key, kind.joined);
    RebuildDatabase(false);
}

void settings::removeExtension(ExtensionKind kind) {
    if (!databaseReady()) {
        return;
    }
    // Without a valid selection the press does nothing.
    const int index = kind.list.ListIndex();
    if (index < 0 || index >= kind.list.ListCount()) {
        return;
    }
    const std::string entry = kind.list.List(index);
    const std::string word(kind.word);
    const std::string title = word == "audio" ? "Remove Audio Extension" : "Remove Video Extension";
    if (ui::MsgBox("Are you sure you want to remove \r\n" + entry + " from the list of supported " + word +
                       " extensions?",
                   ui::vbYesNo, title) != ui::vbYes) {
        return;
    }
    // Entries and list are filled again from the shortened text, so the three cannot drift apart.
    kind.joined = removeExtensionEntry(kind.joined, entry);
    kind.list.Clear();
    kind.entries = core::Split(kind.joined, ':');
    for (const std::string& e : kind.entries) {
        kind.list.AddItem(e);
    }
    core::WriteINI(core::settingsFile(), kind.section, kind.key, kind.joined);
    // An emptied list has no entry 0 to select.
    if (kind.list.ListCount() > 0) {
        kind.list.setListIndex(0);
    }
    RebuildDatabase(false);
}

}  // namespace settingsui
