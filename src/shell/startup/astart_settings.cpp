// The check of the user settings at every start: the folders, the skins and
// the keys that must not be empty; a refusal offers to start afresh and
// always ends the program.
#include <filesystem>
#include <string>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/diskfunctions.h"
#include "core/endprogram.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/settingsloader.h"
#include "layout/skinfo.h"
#include "platform/ado/DatabaseFile.h"
#include "platform/runtime/Error.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

// Decides at start whether the saved settings can be used, and repairs what it can.
// SettingsAreValid loads them and checks folders and skins in memory; a missing skin is replaced,
// while a bad folder or an error leads to revertSettings, which may delete the program's own files
// and then ends the program. When the checks pass, fillInSettings writes defaults into the
// settings file for keys that read as empty, and a second load brings them into memory. The file
// and the shared settings object must therefore be kept in step.
constexpr const char* kCrLf = "\r\n";

bool skinFileExists(const std::string& skin) {
    // An empty name is refused first, since the path would otherwise be that of the skins folder
    // itself.
    return !skin.empty() && core::FileExists(core::appFile("skins/" + skin));
}

// One row of the fill-in: the key is written with the value when it reads
// as the trigger (empty covers a missing key; a Long key reads 0 when
// missing, empty, not a number or 0).
struct FillIn {
    const char* section;
    const char* key;
    // Chooses how the key is read. The result is turned into text either way, so a Long row needs
    // the trigger "0", not an empty one.
    bool isLong;
    const char* trigger;
    const char* value;
};

// The playlists folder stands in for a drive root here: "/" where the
// Windows design had "C:\".
constexpr FillIn kFillIns[] = {
    {"main", "CurrentForm", false, "", core::form::kMainMenu},
    {"main", "ShowClock", false, "", "true"},
    {"main", "CurrentDTSkin", false, "", "Zoveze.skn"},
    {"main", "CurrentDTSkin", false, ".skn", "Zoveze.skn"},
    {"main", "CurrentNTSkin", false, "", "Zoveze.skn"},
    {"main", "CurrentNTSkin", false, ".skn", "Zoveze.skn"},
    {"main", "PlayListDir", false, "", "/"},
    {"main", "CDDriveLetter", false, "", "NONE"},
    {"main", "ListSpacing", true, "0", "3"},
    {"main", "mutespeed", true, "0", "50"},
    {"main", "AutoPlayByte", true, "0", "-1"},
    {"main", "Time1", false, "", "8:00:00 AM"},
    {"main", "Time2", false, "", "9:00:00 PM"},
    {"main", "MouseIncrement", true, "0", "1"},
    {"main", "TSRepeatVal", true, "0", "4"},
    {"main", "VisWindowName", false, "", "Random Intelligent Visualization"},
    {"main", "TopNewCount", true, "0", "30"},
    {"audio_player", "AudioExtensions", false, "", "MP3:MP2:MP1:CDA:WAV:VOC:AU:SND:AIF:AIFF"},
    {"video_player", "VideoExtensions", false, "", "MPG:AVI:MPEG:DIVX"},
};

}  // namespace

bool astart::SettingsAreValid() {
    core::Settings& s = core::settings();
    // The returns inside the lambda leave only the lambda. This stays false after each of them,
    // and that is how a refused check reaches the code below.
    bool valid = false;
    const auto error = core::attempt([&] {
        core::LoadSettings();
        if (!core::FolderExists(s.MediaDir)) {
            ui::MsgBox(std::string("Your media folder appears to be missing.") + kCrLf +
                       "Please recreate your media folder.");
            return;
        }
        if (!core::FolderExists(s.PlayListDir)) {
            ui::MsgBox(std::string("Your playlists folder appears to be missing.") + kCrLf +
                           "Please recreate the folder.",
                       ui::vbOKOnly, "Warning");
            return;
        }
        // Comes after both folders are known to exist, so a missing folder gets its own message
        // instead of this one.
        if (!core::PathIsWithin(s.PlayListDir, s.MediaDir)) {
            ui::MsgBox("You must use a playlists directory WITHIN your Media Directory.");
            return;
        }
        // Unlike the folder checks this does not refuse the settings: the default skin takes over
        // and the check still passes.
        if (!skinFileExists(s.CurrentSkin) || !skinFileExists(s.CurrentNTSkin)) {
            ui::MsgBox("Missing .skn file.  Default skin will be used.");
            // Without the default skin there is nothing left to fall back on, so the program ends
            // here without offering a reset.
            if (!skinFileExists(layout::kSafeModeSkin)) {
                core::End();
            }
            // Written to the file as well as to memory, because LoadSettings runs again below and
            // would bring the missing names back.
            core::WriteINI(core::settingsFile(), "main", "CurrentSkin", layout::kSafeModeSkin);
            core::WriteINI(core::settingsFile(), "Main", "CurrentDTSkin", layout::kSafeModeSkin);
            core::WriteINI(core::settingsFile(), "Main", "CurrentNTSkin", layout::kSafeModeSkin);
            s.ActiveSkin = s.CurrentNTSkin = s.CurrentSkin = layout::kSafeModeSkin;
            layout::LoadSkin();
        }
        valid = true;
    });
    // An exception during loading or checking is treated the same as a refused check.
    if (error || !valid) {
        revertSettings();
        return false;
    }
    fillInSettings();
    // The fill-in changes only the file. For example, a mutespeed of 0 becomes 50 there, and this
    // second load is what puts the 50 into the settings object.
    core::LoadSettings();
    return true;
}

void astart::fillInSettings() {
    const std::string file = core::settingsFile();
    for (const FillIn& row : kFillIns) {
        // Each row has its own attempt, so a key that cannot be read or written does not keep the
        // rows after it from being filled in.
        core::attempt([&] {
            const std::string value =
                core::ReadINI(file, row.section, row.key, row.isLong ? core::iniLong : core::iniText)
                    .toString();
            // A key may have two rows: CurrentNTSkin is replaced when empty and also when only
            // ".skn" is left of the name. Once the first row has written "Zoveze.skn", the second
            // no longer matches.
            if (value == row.trigger) {
                core::WriteINI(file, row.section, row.key, row.value);
            }
        });
    }
}

void astart::revertSettings() {
    // Set before the question is shown, so code that runs while the box waits can already see the
    // refusal.
    SettingsRejected = true;
    const int answer = ui::MsgBox(
        std::string("Do you want Drivolantix to reset all values and revert to defaults?") + kCrLf +
            "This will cause everything to be as it was the first time you launched Drivolantix. " + kCrLf +
            "If you choose no, you will retain your current settings, but also any errors you have" + kCrLf +
            "encountered may re-occur.",
        ui::vbYesNo, "Revert?");
    // Any other answer keeps the files, but the program still exits below.
    if (answer == ui::vbYes) {
        for (const char* name : {"settings.ini", "kb.ini", "keys.ini", "debug.log", "tags.mdb"}) {
            const std::string path = core::appFile(name);
            if (!core::FileExists(path)) {
                continue;
            }
            // A file that will not go is logged; the others still go.
            const bool database = std::string(name) == "tags.mdb";
            if (auto failed = core::attempt([&] {
                    if (database) {
                        ado::deleteDatabaseFile(path);
                    } else if (std::error_code ec; !std::filesystem::remove(path, ec)) {
                        // This form of remove reports failure through ec and does not throw.
                        // Throwing here lets attempt catch it, so both ways of deleting end in the
                        // same log line.
                        throw runtime::errnoError(ec.value(), path);
                    }
                })) {
                core::WriteDebugLog("Could not delete " + path + ": " + failed->description());
            }
        }
    }
    ui::MsgBox("Drivolantix will now exit.");
    // Forms are unloaded before End, so their unload code still runs.
    ui::forms().unloadAll();
    core::End();
}

}  // namespace shell
