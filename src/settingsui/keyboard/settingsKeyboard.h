#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/settings.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/ListBox.h"
#include "settingsui/common/PageButton.h"
#include "settingsui/common/PageScroll.h"
#include "shell/screens/SettingsPage.h"

namespace settingsui {

// A function the driver can bind a key to: its button, the button's
// caption, its kb.ini key and the key variable the loader fills.
struct LearnKey {
    const char* button;
    const char* caption;
    const char* iniKey;
    std::string core::Settings::*variable;
};
const std::array<LearnKey, 23>& learnKeys();

// The keyboard mapping page, form "settingsKeyboard": a button per function
// binds the next key pressed to it in kb.ini; the map can be listed and
// reset. Every result is a line of the output list.
class settingsKeyboard : public shell::SettingsPage {
public:
    settingsKeyboard();
    ~settingsKeyboard() override;

    // In the order of learnKeys().
    std::array<std::unique_ptr<PageButton>, 23> learnButtons;
    ui::ListBox lstbxKBoutput;
    PageButton btnKBresetallKBbtns, btnKBlistAllKBkeys, btnKBclearLstBx;
    // Headings standing for the two frames.
    ui::Label frmKB, frmReadThisKB;
    ui::Label Label9, lblSWMPinfo;

    // The learn button of `name` ("btnKBPower"...); throws when unknown.
    PageButton& learnButton(const std::string& name);
    // The SWMP note's full text (the label shows it broken into lines).
    const std::string& swmpInfo() const noexcept { return swmpInfo_; }
    bool LearnActive() const noexcept { return learnActive_; }
    const std::string& LearnKeyName() const noexcept { return learnKeyName_; }

    void learn_Click(size_t index);
    void btnKBresetallKBbtns_Click();
    void btnKBlistAllKBkeys_Click();
    void btnKBclearLstBx_Click();

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_MouseWheel(int amount) override;
    void layOut() override;

private:
    bool KeyIsFree(const std::string& code) const;
    void keyDown(int& keyCode);
    // Adds a line to the output list and selects it.
    void report(std::string line);

    bool learnActive_ = false;
    std::string learnKeyName_;
    std::string swmpInfo_;
    // Holds every control: the page is taller than the tab area on a car's
    // screen and scrolls.
    PageScroll pane_;
};

}  // namespace settingsui
