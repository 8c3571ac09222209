// Learning a key, the key map listed, reset and the output list.
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/keymaps.h"
#include "core/textfunctions.h"
#include "platform/ui/MessageBox.h"
#include "settingsui/keyboard/settingsKeyboard.h"

namespace settingsui {

namespace {

// Each trapped handler appends its own name and a space, so a failed key press is reported as "An
// error occured in settingskeyboard.Form_KeyDown ".
const std::string kErrorPrefix = "An error occured in settingskeyboard.";

std::string kbFile() {
    return core::appFile("kb.ini");
}

// The display name of a stored code: its text as a key code.
std::string keyName(const std::string& code) {
    // std::stoi throws on an empty or non-numeric code, and the caller relies on that to drop the
    // line.
    const int value = std::stoi(code);
    // Without this check the cast below would wrap: "40000" would turn into -25536 and be looked
    // up as some other key. Throwing gives it the same treatment as a code that is no number.
    if (value < INT16_MIN || value > INT16_MAX) {
        throw std::out_of_range("Overflow");
    }
    return core::KeyCodeToName(static_cast<int16_t>(value));
}

// The lines of "List all Keys": two bindings each, with their labels.
struct ListedKey {
    std::string core::Settings::*variable;
    const char* label;
};
using S = core::Settings;
// The table holds member pointers rather than values, so each listing reads whatever the loader
// put into the settings just before. A row is one output line, with its two bindings in reading
// order.
const ListedKey kListed[11][2] = {
    {{&S::kbSWMP, " = SWMP"}, {&S::kbOk, " = OK"}},
    {{&S::kbQuit, " = Quit"}, {&S::kbMute, " = Mute"}},
    {{&S::kbVup, " = Vol Up"}, {&S::kbVdown, " = Vol Down"}},
    {{&S::kbUp, " = Up"}, {&S::kbDown, " = Down"}},
    {{&S::kbBack, " = Left"}, {&S::kbForward, " = Right"}},
    {{&S::kbShuffle, " = Shuffle"}, {&S::kbStartvis, " = Start / Stop Visualization"}},
    {{&S::kbpageup, " = Page Up"}, {&S::kbpagedown, " = Page Down"}},
    {{&S::kbPlay, " = Play"}, {&S::kbPause, " = Pause"}},
    {{&S::kbFF, " = Fast-Fwd"}, {&S::kbREW, " = Rewind"}},
    {{&S::kbSearch, " = Search"}, {&S::kbMP3toRadio, " = MP3toRadio"}},
    {{&S::kbGps, " = GPS"}, {&S::kbPower, " = Power Off"}},
};

}  // namespace

void settingsKeyboard::report(std::string line) {
    lstbxKBoutput.AddItem(std::move(line));
    lstbxKBoutput.setListIndex(lstbxKBoutput.ListCount() - 1);
}

// Arms learning; the next key press completes it in keyDown. Clicking another learn button first
// just replaces the pending name, as nothing here looks at learnActive_. The table lookup stands
// outside the trap because the trap's text needs the button name, so a bad index throws to the
// caller.
void settingsKeyboard::learn_Click(size_t index) {
    const LearnKey& key = learnKeys().at(index);
    core::trap(kErrorPrefix + key.button + "_Click ", [&] {
        report("Press any key to assign this funtion to it");
        learnActive_ = true;
        learnKeyName_ = key.iniKey;
        setFocus(&lstbxKBoutput);
    });
}

// Reloads the bindings before comparing, so the answer follows the stored map. Codes are compared
// as decimal text, the form keyDown writes. The function being learned is compared too, so
// pressing the key it already has counts as taken.
bool settingsKeyboard::KeyIsFree(const std::string& code) const {
    core::LoadKeyboardKeys();
    const core::Settings& s = core::settings();
    for (const LearnKey& key : learnKeys()) {
        if (s.*key.variable == code) {
            return false;
        }
    }
    return true;
}

void settingsKeyboard::Form_KeyDown(int& keyCode, int& /*shift*/) {
    core::trap(kErrorPrefix + "Form_KeyDown ", [&] { keyDown(keyCode); });
}

void settingsKeyboard::keyDown(int& keyCode) {
    setFocus(&lstbxKBoutput);
    const std::string code = std::to_string(keyCode);
    if (!learnActive_) {
        report("Pressed key " + code);
        // Only reported: no control acts on it.
        keyCode = 0;
        return;
    }
    // A taken key ends the learning instead of waiting for another, so the learn button has to be
    // clicked again.
    if (!KeyIsFree(code)) {
        ui::MsgBox("This key is already programmed to another function", ui::vbOKOnly);
        report("Key Programming Canceled");
        learnActive_ = false;
        return;
    }
    // The write comes first because the reload below takes its values from the file. learnActive_
    // is cleared last: if the write or the reload throws, learning stays armed and the next key
    // press tries again.
    core::WriteINI(kbFile(), "keyboard", learnKeyName_, code);
    // In force at once, not only after the settings close.
    core::LoadKeyboardKeys();
    report(learnKeyName_ + " has been programmed to keypress " + code);
    learnActive_ = false;
}

void settingsKeyboard::btnKBresetallKBbtns_Click() {
    core::trap(kErrorPrefix + "btnKBresetallKBbtns_Click ", [&] {
        const std::string file = kbFile();
        if (std::filesystem::exists(file)) {
            // A failed delete throws into the trap, which leaves the output list as it was. The
            // success line therefore appears only when the file is gone.
            std::filesystem::remove(file);
        }
        lstbxKBoutput.Clear();
        lstbxKBoutput.AddItem("All Mapped Keys have been removed");
    });
}

// Appends up to eleven lines below what the list already shows. Both names of a line are built
// before it is added, so one bad code drops its neighbour too, but no half line appears.
void settingsKeyboard::btnKBlistAllKBkeys_Click() {
    core::LoadKeyboardKeys();
    const core::Settings& s = core::settings();
    for (const auto& line : kListed) {
        // A code that is no key name skips its line; the others still show.
        core::attempt([&] {
            const std::string first = keyName(s.*line[0].variable) + line[0].label;
            const std::string second = keyName(s.*line[1].variable) + line[1].label;
            lstbxKBoutput.AddItem(first + "\t\t" + second);
        });
    }
    // If the list is empty because all lines were skipped, this is -1, which selects nothing.
    lstbxKBoutput.setListIndex(lstbxKBoutput.ListCount() - 1);
}

void settingsKeyboard::btnKBclearLstBx_Click() {
    core::trap(kErrorPrefix + "btnKBclearLstBx_Click ", [&] {
        lstbxKBoutput.Clear();
        lstbxKBoutput.AddItem("List Cleared");
    });
}

}  // namespace settingsui
