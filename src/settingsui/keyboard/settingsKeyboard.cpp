/*
 * Builds and lays out the page on which keyboard keys are assigned to functions. One table,
 * learnKeys, drives it: the constructor makes a button for each row, learnButton finds a button by
 * its row's name, and layOut places the buttons in table order. Buttons and rows are tied by index
 * alone, so both must keep the same order. Loading the page completes the note text first and then
 * lays everything out inside a scrolling pane.
 */
#include "settingsui/keyboard/settingsKeyboard.h"

#include <algorithm>
#include <stdexcept>

#include "core/formnames.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"

namespace settingsui {

namespace {

using S = core::Settings;

const char* const kReadThis =
    "This screen allows you to assign various keys on your keyboard/number pad to the functions listed on "
    "the "
    "buttons.  Click a button and then press the key you wish to assign to it. These will not override the "
    "default arrow keys(direction), enter(select), and escape(quit).";
const char* const kSwmpDesign =
    "SWMP:  This stands for select while music is playing. Means go back to playlists from Play Music "
    "screen.";

}  // namespace

// Built once, on the first call, and shared afterwards. Each row ends in a pointer to a Settings
// member, so code holding a row can reach that key's field without a switch. The array size must
// match the rows: too many would not compile, while too few would leave entries with null captions
// and null member pointers.
const std::array<LearnKey, 23>& learnKeys() {
    static const std::array<LearnKey, 23> keys{{
        {"btnKBPower", "Power Off", "power", &S::kbPower},
        {"bGPS", "GPS", "gps", &S::kbGps},
        {"btnKBok", "Enter/OK", "ok", &S::kbOk},
        {"btnKBquit", "Quit", "quit", &S::kbQuit},
        {"btnKBmute", "Mute", "mute", &S::kbMute},
        {"btnKBvup", "Volume Up", "vup", &S::kbVup},
        {"btnKBvdown", "Vol. Down", "vdown", &S::kbVdown},
        {"bKBShuffle", "Shuffle", "shuffle", &S::kbShuffle},
        {"btnKBstartvis", "StartVis", "startvis", &S::kbStartvis},
        {"btnKBswmp", "SWMP", "kbSWMP", &S::kbSWMP},
        {"btnKBpageup", "PageUp", "kbpageup", &S::kbpageup},
        {"bKBSearch", "Search", "kbSearch", &S::kbSearch},
        {"btnKBpagedown", "PageDwn", "kbpagedown", &S::kbpagedown},
        {"btnKBrewind", "Rew", "REW", &S::kbREW},
        {"btnKBback", "Back", "back", &S::kbBack},
        {"btnKBpause", "Pause", "PAUSE", &S::kbPause},
        {"btnKBup", "Up", "up", &S::kbUp},
        {"btnKBplay", "Play", "PLAY", &S::kbPlay},
        {"btnKBdown", "Down", "down", &S::kbDown},
        {"btnKBfastforward", "FF", "FF", &S::kbFF},
        {"btnKBforward", "Forward", "forward", &S::kbForward},
        {"btnKBaddfav", "AddFav", "AddFav", &S::kbAddfav},
        {"btnKBMP3Radio", "MP3<->Radio", "MP3toRadio", &S::kbMP3toRadio},
    }};
    return keys;
}

settingsKeyboard::settingsKeyboard()
    : shell::SettingsPage(core::form::kSettingsKeyboard),
      lstbxKBoutput(*this),
      btnKBresetallKBbtns(*this),
      btnKBlistAllKBkeys(*this),
      btnKBclearLstBx(*this),
      frmKB(*this),
      frmReadThisKB(*this),
      Label9(*this),
      lblSWMPinfo(*this),
      swmpInfo_(kSwmpDesign),
      pane_(*this) {
    setCaption("   - KeyPress Setup -");
    // The page sees every key before its controls: that is how it learns.
    setKeyPreview(true);
    for (size_t i = 0; i < learnButtons.size(); ++i) {
        learnButtons[i] = std::make_unique<PageButton>(*this);
        learnButtons[i]->setCaption(learnKeys()[i].caption);
        // The index is captured by value, so each button keeps its own row number after the loop
        // has ended.
        learnButtons[i]->Click = [this, i] { learn_Click(i); };
    }
    btnKBresetallKBbtns.setCaption("Reset all Keys");
    btnKBresetallKBbtns.Click = [this] { btnKBresetallKBbtns_Click(); };
    btnKBlistAllKBkeys.setCaption("List all Keys");
    btnKBlistAllKBkeys.Click = [this] { btnKBlistAllKBkeys_Click(); };
    btnKBclearLstBx.setCaption("Clear List");
    btnKBclearLstBx.Click = [this] { btnKBclearLstBx_Click(); };
    frmKB.setCaption("Assign Keys");
    frmReadThisKB.setCaption("Read This");
    // frmKB and frmReadThisKB are labels here despite their prefix, which is why they share this
    // loop with the two notes.
    for (ui::Label* l : {&frmKB, &frmReadThisKB, &Label9, &lblSWMPinfo}) {
        l->setBackStyle(ui::Label::BackStyle::Transparent);
    }
    Label9.setWordWrap(true);
    lblSWMPinfo.setWordWrap(true);
    // Comes last so that controls() already includes the learn buttons made in the loop above.
    pane_.hold(controls());
}

settingsKeyboard::~settingsKeyboard() = default;

PageButton& settingsKeyboard::learnButton(const std::string& name) {
    for (size_t i = 0; i < learnButtons.size(); ++i) {
        if (name == learnKeys()[i].button) {
            return *learnButtons[i];
        }
    }
    throw std::out_of_range("no learn button " + name);
}

void settingsKeyboard::layOut() {
    // Four learn buttons across, so that the longest caption stays on one
    // line, and the output list as wide as they are (a line holds two
    // bindings) with its buttons below; the notes beside them, tall enough
    // to show whole. In touch rows that is taller than the tab area of a
    // car's screen: the pane scrolls.
    constexpr int kAcross = 4;
    PagePlan plan({1.65, 1.0});
    plan.below(0, frmKB, 0.5);
    for (size_t i = 0; i < learnButtons.size(); ++i) {
        // A new row starts at 0, 4, 8 and so on, so the 23 buttons fill five rows and put three in
        // a sixth. Button 9, SWMP, lands in the third row, second place.
        if (i % kAcross == 0) {
            plan.row(0);
        }
        plan.beside(*learnButtons[i], static_cast<int>(i % kAcross), kAcross);
    }
    plan.below(0, lstbxKBoutput, 3.5);
    // Starts a fresh row under the list; the three buttons below then share it in thirds.
    plan.row(0);
    plan.beside(btnKBlistAllKBkeys, 0, 3);
    plan.beside(btnKBclearLstBx, 1, 3);
    plan.beside(btnKBresetallKBbtns, 2, 3);
    plan.below(1, frmReadThisKB, 0.5);
    plan.below(1, Label9, 4);
    plan.below(1, lblSWMPinfo, 5);
    plan.placeInTouchRows({width(), height()});
    Label9.setCaption(kReadThis);
    lblSWMPinfo.setCaption(swmpInfo_);
    // The pane is told only after the plan has placed the controls, and with the same size the
    // plan was given.
    pane_.placed({width(), height()});
}

void settingsKeyboard::Form_MouseWheel(int amount) {
    pane_.onMouseWheel(amount);
}

// The note is rebuilt from the design text on each load, so loading again does not append the
// arrow key remark twice. It must be ready before layOut, which copies it into the label.
void settingsKeyboard::Form_Load() {
    core::settings().CurrentForm = core::form::kSettingsKeyboard;
    swmpInfo_ =
        std::string(kSwmpDesign) + "\r\n\r\n" +
        "NOTE: Arrow keys may not work with DVD player.  You may wish to program directional keys to " +
        "alphabet / number keys.";
    layOut();
}

}  // namespace settingsui
