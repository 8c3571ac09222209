// The media-folder and play-list folder choosers.
#include <filesystem>
#include <system_error>

#include "core/app.h"
#include "core/diskfunctions.h"
#include "core/endprogram.h"
#include "core/fatal.h"
#include "core/folderdialog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "settingsui/host/paths.h"
#include "settingsui/host/settings.h"

namespace settingsui {

namespace {

// Asks the user for the media folder and for the play-list folder inside it, and stores each
// answer in the live settings and in the settings file. Both handlers loop until they have a
// usable folder or can keep the present one. The media handler calls the play-list handler when
// the old play-list folder lies outside the new media folder, so s.MediaDir has to be set before
// that call. Both write the file before they load the settings again.
std::string chooseFolder(const ui::Form& owner, const std::string& title) {
    return core::folderdialog(owner, title);
}

}  // namespace

void settings::btnmediadir_Click() {
    core::trap("An error occured in settings.btnmediadir_Click ", [&] {
        core::Settings& s = core::settings();
        std::string answer;
        for (;;) {
            answer = chooseFolder(*this, "Select your Media directory");
            if (!answer.empty() && !isDriveRoot(answer)) {
                break;
            }
            // A cancelled dialog or a drive root ends here if the present folder is usable, and
            // nothing changes. Without one the loop goes on to the warning.
            if (!s.MediaDir.empty() && !isDriveRoot(s.MediaDir)) {
                return;
            }
            const int pressed =
                ui::MsgBox(std::string("You must select a directory, or Drivolantix will not work.") +
                               "\r\n" + "DO NOT SELECT THE ROOT DIRECTORY OF A DRIVE AS YOUR MEDIA DIR." +
                               "\r\n" + "Click ok to return, Cancel to exit program",
                           ui::vbOKCancel);
            // Cancel leaves the program only in the first run; later it opens the chooser again,
            // as OK does.
            if (pressed == ui::vbCancel && IsFirstRun) {
                core::End();
            }
        }
        s.MediaDir = answer;
        if (!core::PathIsWithin(s.PlayListDir, answer)) {
            btnPlaylistDir_Click();
        }
        for (const char* queue : {"dx_audio.m3u", "dx_video.m3u"}) {
            // With an error_code a queue file that cannot be removed does not throw, which would
            // skip the writes below.
            std::error_code ec;
            std::filesystem::remove(core::appFile(queue), ec);
        }
        const std::string folder = withoutTrailingSlash(answer);
        core::WriteINI(core::settingsFile(), "main", "MediaDir", folder);
        core::WriteINI(core::settingsFile(), "Sync", "dest", folder);
        core::WriteINI(core::settingsFile(), "audio_player", "Volume", "0");
        core::WriteINI(core::settingsFile(), "video_player", "Volume", "0");
        core::LoadSettings();
        // The first run starts no rebuild here: FirstRun() calls this handler and requests the
        // pass itself.
        if (!IsFirstRun) {
            RebuildDatabase(false);
        }
    });
}

void settings::btnPlaylistDir_Click() {
    core::Settings& s = core::settings();
    std::string answer;
    for (;;) {
        answer = chooseFolder(*this, std::string("Select your Playlist directory") + "\r\n" +
                                         "It must reside WITHIN your Media Directory");
        if (!answer.empty()) {
            if (core::PathIsWithin(answer, s.MediaDir)) {
                break;
            }
            ui::MsgBox("You must select a directory WITHIN your Media Directory.  Press ok to return.");
            continue;
        }
        // Keeping the old folder is allowed only while it lies in the media folder. When
        // btnmediadir_Click() called, it does not, so a new one must be chosen.
        if (!s.PlayListDir.empty() && core::PathIsWithin(s.PlayListDir, s.MediaDir)) {
            return;
        }
        ui::MsgBox("You must select a directory, or Drivolantix will not work.  Click ok to return.");
    }
    const std::string folder = withoutTrailingSlash(answer);
    core::WriteINI(core::settingsFile(), "main", "PlaylistDir", folder);
    s.PlayListDir = answer;
    core::LoadSettings();
}

}  // namespace settingsui
