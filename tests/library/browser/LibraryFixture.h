#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MediaTree.h"
#include "MenuFixture.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "dbaccess/modDB.h"
#include "layout/skinfo.h"
#include "library/browser/playlists.h"
#include "platform/ado/Connection.h"
#include "shell/FormSet.h"
#include "shell/startup/shellforms.h"

namespace testsupport {

// The library screen made by the form set as the start-up makes it, on a
// headless display with the default skin, a media folder, and "/" as the
// one drive.
struct LibraryFixture {
    explicit LibraryFixture(ui::Size screen = {800, 480}, bool touch = false) : f(screen) {
        core::Settings& s = core::settings();
        layout::LoadSkin();
        s.bTSModeEnabled = touch;
        s.MediaDir = media().string();
        std::filesystem::create_directories(media());
        s.CurrentBrowseDir = s.MediaDir;
        s.AudioExt = {"MP3"};
        s.VideoExt = {"AVI"};
        s.CDDriveLetter = "NONE";
        s.MouseIncrement = 1;
        f.machine.drives.add("/", drives::DriveType::Fixed);
        forms.emplace(
            f.loop,
            shell::withShellForms({
                {core::form::kLibrary, [this] { return std::make_unique<library::playlists>(f.loop); }},
            }));
        lib = dynamic_cast<library::playlists*>(forms->create(core::form::kLibrary));
    }
    ~LibraryFixture() {
        library::dbRS().Close();
        library::dbConn().Close();
    }

    std::filesystem::path media() const { return f.folder.path() / "media"; }
    void song(const std::string& rel, const std::string& title = "Song", const std::string& artist = "Band") {
        mediatree::writeFile(media() / rel, mediatree::mp3(title, artist, "Rock", "LP", "1"));
    }
    // Opens the screen at the root in that mode.
    void open(int16_t mode = 1) {
        lib->Mode = mode;
        core::settings().CurrentBrowseDir = core::settings().MediaDir;
        lib->ReShow();
    }
    // Shows that folder's list.
    void browse(const std::string& dir) {
        core::settings().CurrentBrowseDir = dir;
        lib->ReShow();
    }
    // The list's rows as "first text => tag".
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int32_t i = 0; i < lib->UCListBox.ilistCount; ++i) {
            out.push_back(lib->UCListBox.GetArtistListusercontrol(i) + " => " +
                          lib->UCListBox.GetFileNameListusercontrol(i));
        }
        return out;
    }
    std::string log() const {
        return std::filesystem::exists(f.folder.path() / "debug.log") ? f.folder.read("debug.log") : "";
    }

    MenuFixture f;
    std::optional<shell::FormSet> forms;
    library::playlists* lib = nullptr;
};

}  // namespace testsupport
