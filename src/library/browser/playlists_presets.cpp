// The FM preset list: shown from a preset file, a station labelled or
// deleted in the file shown.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/settings.h"
#include "library/browser/playlists.h"
#include "library/presetlist.h"
#include "platform/profile/ProfileFile.h"

namespace library {

namespace {

// Rewrites the preset file through a temporary renamed into place. A file
// that is not there stays away; a failed write is logged and the file keeps
// what it had.
bool editPresetFile(const std::string& path, const std::string& frequency,
                    std::optional<std::string_view> label) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(profile::resolveFileName(path), ec)) {
        return false;
    }
    const bool written = profile::updateLocked(
        path, [&](std::string text) { return editPresetStation(text, frequency, label); });
    if (!written) {
        core::WriteDebugLog("The preset file could not be written: " + path);
    }
    return true;
}

}  // namespace

void playlists::ReadPresets(const std::string& ListPath) {
    try {
        ShowingPresets = true;
        UCListBox.ClearAllArrays();
        UCListBox2.ClearAllArrays();
        UCListBox.AddItem("<...>", "", "PATH:" + core::settings().MediaDir, backpic);
        const std::optional<std::string> text = profile::readFileText(profile::resolveFileName(ListPath));
        if (!text) {
            core::WriteDebugLog("The preset file cannot be read: " + ListPath);
            BrowseAll();
            return;
        }
        PresetsFile = ListPath;
        setHeading("Radio Presets ");
        const std::vector<PresetStation> stations = listPresetStations(*text);
        for (const PresetStation& station : stations) {
            UCListBox.AddItem(station.frequency + " - ", station.label, "FREQ:" + station.frequency, mp3pic);
        }
        if (stations.empty()) {
            UCListBox.AddItem("<No Valid Preset Entries>", "", "", alertPic);
        }
        UCListBox.LoadList();
        lbLoading.setVisible(false);
    } catch (const std::exception& e) {
        core::WriteDebugLog(std::string("The preset file cannot be shown: ") + e.what());
        BrowseAll();
    }
}

void playlists::SavePreset(const std::string& Frequency, const std::string& PresetLabel) {
    core::trap("An error occured in playlists.SavePreset()  ", [&] {
        if (editPresetFile(PresetsFile, Frequency, PresetLabel)) {
            ReadPresets(PresetsFile);
        }
    });
}

void playlists::DeleteFreq(const std::string& Frequency) {
    core::trap("An error occured in playlists.DeleteFreq()  ", [&] {
        if (editPresetFile(PresetsFile, Frequency, std::nullopt)) {
            ReadPresets(PresetsFile);
        }
    });
}

}  // namespace library
