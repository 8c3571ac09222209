/*
 * Fills the key-code fields of the settings store from two INI files, one for the keyboard and one
 * for the remote. Each loader walks a table that pairs a key name in the file with a pointer to a
 * Settings member, and stores what ReadINI gives as text. Loading again overwrites each listed
 * field, also with the unassigned value when its key has gone from the file.
 */
#include "core/keymaps.h"

#include <string>
#include <utility>

#include "core/app.h"
#include "core/ini.h"
#include "core/settings.h"

namespace core {

void LoadKeyboardKeys() {
    Settings& s = settings();
    // A new key needs a Settings member and one row here. The names on the left must match the
    // file and follow no single pattern, as "vup" and "Vdown" show.
    const std::pair<const char*, std::string Settings::*> keys[] = {
        {"gps", &Settings::kbGps},         {"MP3toRadio", &Settings::kbMP3toRadio},
        {"mute", &Settings::kbMute},       {"ok", &Settings::kbOk},
        {"quit", &Settings::kbQuit},       {"vup", &Settings::kbVup},
        {"Vdown", &Settings::kbVdown},     {"forward", &Settings::kbForward},
        {"back", &Settings::kbBack},       {"up", &Settings::kbUp},
        {"down", &Settings::kbDown},       {"kbSWMP", &Settings::kbSWMP},
        {"shuffle", &Settings::kbShuffle}, {"startvis", &Settings::kbStartvis},
        {"kbpageup", &Settings::kbpageup}, {"kbpagedown", &Settings::kbpagedown},
        {"play", &Settings::kbPlay},       {"pause", &Settings::kbPause},
        {"FF", &Settings::kbFF},           {"REW", &Settings::kbREW},
        {"kbSearch", &Settings::kbSearch}, {"addfav", &Settings::kbAddfav},
        {"power", &Settings::kbPower},
    };
    const std::string file = appFile("kb.ini");
    for (const auto& [key, variable] : keys) {
        // Reading as a 16-bit number normalises the text and makes a missing or non-numeric entry
        // "0".
        s.*variable = ReadINI(file, "keyboard", key, iniInteger).toString();
    }
}

void LoadRemoteKeys() {
    Settings& s = settings();
    // Several names differ from the keyboard table for the same action, such as "ShowGPS" against
    // "gps", so the two tables can't be shared.
    const std::pair<const char*, std::string Settings::*> keys[] = {
        {"ShowGPS", &Settings::irShowGPS}, {"MP3toRadio", &Settings::irMP3toRadio},
        {"mute", &Settings::irMute},       {"ok", &Settings::irOk},
        {"quit", &Settings::irQuit},       {"vup", &Settings::irVup},
        {"Vdown", &Settings::irVdown},     {"forward", &Settings::irForward},
        {"back", &Settings::irBack},       {"up", &Settings::irUp},
        {"down", &Settings::irDown},       {"SWMP", &Settings::irSWMP},
        {"shuffle", &Settings::irShuffle}, {"startvis", &Settings::irStartvis},
        {"irpageup", &Settings::irpageup}, {"irpagedown", &Settings::irpagedown},
        {"Play", &Settings::irPlay},       {"Pause", &Settings::irPause},
        {"FF", &Settings::irFF},           {"REW", &Settings::irREW},
        {"POWER", &Settings::irPOWER},     {"IRSearch", &Settings::IRSearch},
        {"AddFav", &Settings::irAddFav},
    };
    const std::string file = appFile("keys.ini");
    for (const auto& [key, variable] : keys) {
        // Read as plain text, since a remote's code need not be a number: it stays as stored, and
        // a missing key gives "" and not "0".
        s.*variable = ReadINI(file, "remote_keys", key, iniText).toString();
    }
}

}  // namespace core
