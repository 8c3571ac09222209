/*
 * Builds the remote page and handles the part of it that binds remote buttons to action words. The
 * constructor sets the captions and routes the controls' events to member handlers; layOut then
 * places the controls and gives their pane the page size. A learn click binds nothing itself: it
 * prints a prompt and leaves the action word in programmingkeys and programmingkeyskey. Output
 * goes to one list through AddIROutput, with SelectLastIROutput as a separate step, so a caller
 * can add several lines and then select the last.
 */
#include "settingsui/remote/settingsRemote.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"
#include "settingsui/remote/pagetext.h"

namespace remote {

// The position in this table ties everything together: entry i gives learn[i] its caption, is what
// learn_Click(i) looks up, and sets the button's place in the grid. Moving an entry moves the
// button with its word, but the array size here, in the declaration and in the learn member must
// agree. The table is built on the first call and lives until the program ends, so references into
// it stay valid.
const std::array<LearnButton, 23>& learnButtons() {
    // The words are keys.ini keys in the case the key-map loader is given
    // them; it matches them without regard to case.
    static const std::array<LearnButton, 23> buttons{{
        {"btnIRok", "Enter/OK", "ok"},
        {"btnIRquit", "Quit", "quit"},
        {"btnIRmute", "Mute", "mute"},
        {"btnIRvup", "Volume Up", "vup"},
        {"btnIRvdown", "Vol. Down", "vdown"},
        {"btnIRpower", "Power Off", "POWER"},
        {"btnIRshuffle", "Shuffle", "shuffle"},
        {"btnIRstartvis", "StartVis", "startvis"},
        {"btnIRswmp", "SWMP", "SWMP"},
        {"btnIRpageup", "PageUp", "irpageup"},
        {"btnIRpagedown", "PageDwn", "irpagedown"},
        {"btnIRsearch", "Search", "irSearch"},
        {"btnIRrewind", "Rew", "REW"},
        {"btnIRfastforward", "FF", "FF"},
        {"btnIRback", "Back", "back"},
        {"btnIRforward", "Forward", "forward"},
        {"btnIRup", "Up", "up"},
        {"btnIRdown", "Down", "down"},
        {"btnIRplay", "Play", "PLAY"},
        {"btnIRpause", "Pause", "PAUSE"},
        {"btnIRaddfav", "AddFav", "AddFav"},
        {"btnIRShowGPS", "Show GPS", "ShowGPS"},
        {"btnIRMP3Radio", "MP3<->Radio", "MP3toRadio"},
    }};
    return buttons;
}

// The three references are kept, not copied, so what they refer to must outlive the page. The
// handlers capture this, which ties them to the page's address. Members are initialised in the
// order the class declares them, whatever the order of this list, so a new control belongs at the
// same place in both.
settingsRemote::settingsRemote(RemoteFields& fields, Receivers& receivers, controls::MSComm& MSComm1)
    : shell::RemotePageScreen(),
      frmIR(*this),
      lblIRinstructions(*this),
      btnIRresetIRbtns(*this),
      ClearListButton(*this),
      bFixRepeat(*this),
      lstbxIRoutput(*this),
      btnEnableIR(*this),
      btnDisableIR(*this),
      chbxUseRepeatDelay(*this),
      lblRemoteType(*this),
      comboIRtype(*this, ui::ComboBox::Style::PickOnly),
      lblComPort(*this),
      comboIRportnum(*this, ui::ComboBox::Style::PickOnly),
      lblAutoRepeatDelay(*this),
      slRepeatDelay(*this),
      lblMin(*this),
      lblMax(*this),
      lblRptDlyVal(*this),
      lblAutoRepeatSpd(*this),
      slRepeatSpeed(*this),
      lblSlow(*this),
      lblFast(*this),
      lblRptSpdVal(*this),
      fields_(fields),
      receivers_(receivers),
      MSComm1_(MSComm1),
      pane_(*this) {
    setCaption("   - Remote -");
    frmIR.setCaption("Assign Buttons on Remote");
    for (size_t i = 0; i < learn.size(); ++i) {
        learn[i] = std::make_unique<settingsui::PageButton>(*this);
        learn[i]->setCaption(learnButtons()[i].caption);
        // The index is captured by value because i goes on changing; a reference would dangle once
        // the loop is over.
        learn[i]->Click = [this, i] { learn_Click(i); };
    }
    btnIRresetIRbtns.setCaption("Reset all IR Buttons");
    btnIRresetIRbtns.Click = [this] { btnIRresetIRbtns_Click(); };
    ClearListButton.setCaption("Clear List");
    ClearListButton.Click = [this] { ClearListButton_Click(); };
    bFixRepeat.setCaption("Re-learn Repeat Delay");
    bFixRepeat.Click = [this] { bFixRepeat_Click(); };

    btnEnableIR.setCaption("Enable Remote");
    btnEnableIR.Click = [this] { btnEnableIR_Click(); };
    btnDisableIR.setCaption("Disable Remote");
    btnDisableIR.Click = [this] { btnDisableIR_Click(); };
    chbxUseRepeatDelay.setCaption("Use Repeat Delay");
    chbxUseRepeatDelay.Click = [this] { chbxUseRepeatDelay_Click(); };
    lblRemoteType.setCaption("Choose your remote control type.");
    // The order of these entries is a contract: typePosition turns a stored type into an index of
    // this list, and comboIRtype_Click uses the index to pick from kTypes. A new type has to be
    // added at the same position in all three.
    for (const char* type : {"IRMAN", "Creative CIMR", "X10 MediaRemote", "USB-UIRT"}) {
        comboIRtype.AddItem(type);
    }
    comboIRtype.Click = [this] { comboIRtype_Click(); };
    lblComPort.setCaption("Select the com port that your receiver is connected to.  ");
    comboIRportnum.Click = [this] { comboIRportnum_Click(); };
    lblAutoRepeatDelay.setCaption("Autorepeat delay (milliseconds)");
    lblAutoRepeatSpd.setCaption("Autorepeat speed (Milliseconds)");
    // Both sliders share one range, but the speed slider runs backwards: its position is 1000
    // minus the interval in milliseconds, so the "Fast" end, 1000, means an interval of 0. The
    // range is set before the Change handlers are assigned, as those write to the settings file
    // and must not run while the page is being built.
    for (ui::Slider* s : {&slRepeatDelay, &slRepeatSpeed}) {
        s->setRange(0, 1000);
        s->setSmallChange(1);
        s->setLargeChange(50);
    }
    slRepeatDelay.Change = [this] { slRepeatDelay_Change(); };
    slRepeatDelay.Scroll = [this] { slRepeatDelay_Scroll(); };
    slRepeatSpeed.Change = [this] { slRepeatSpeed_Change(); };
    slRepeatSpeed.Scroll = [this] { slRepeatSpeed_Scroll(); };
    lblMin.setCaption("Min");
    lblMax.setCaption("Max");
    lblSlow.setCaption("Slow");
    lblFast.setCaption("Fast");
    for (ui::Label* l : {&lblMin, &lblMax, &lblSlow, &lblFast, &lblRptDlyVal, &lblRptSpdVal}) {
        l->setAlignment(ui::Label::Alignment::Center);
    }
    for (ui::Label* l :
         {&frmIR, &lblIRinstructions, &lblRemoteType, &lblComPort, &lblAutoRepeatDelay, &lblMin, &lblMax,
          &lblRptDlyVal, &lblAutoRepeatSpd, &lblSlow, &lblFast, &lblRptSpdVal}) {
        l->setBackStyle(ui::Label::BackStyle::Transparent);
    }
    // Has to come last: the learn buttons are created in the loop above, and a control made after
    // this call would not be among those handed to the pane.
    pane_.hold(controls());
}

settingsRemote::~settingsRemote() = default;

// Returns a reference into the shared settings, so a later reload shows through it; copy the
// string if the old value is needed.
const std::string& settingsRemote::UseCIMR() const {
    return core::settings().UseCIMR;
}

void settingsRemote::layOut() {
    // The learn buttons on the left, four across so that the longest
    // caption stays on one line; the receiver on the right. The port list
    // and the output list need the page's width for their lines. In touch
    // rows that is taller than the tab area of a car's screen: the pane
    // scrolls.
    settingsui::PagePlan plan({1.65, 1.0});
    plan.below(0, frmIR, 0.5);
    plan.note(0, lblIRinstructions, 1,
              "Click the button that corresponds with the function you wish to program, then press a "
              "button on your remote.");
    constexpr int kAcross = 4;
    // A new row starts at every fourth button. Button 5, for example, lands in the second row at
    // slot 1, and the 23 buttons fill five rows and three slots of a sixth.
    for (size_t i = 0; i < learn.size(); ++i) {
        if (i % kAcross == 0) {
            plan.row(0);
        }
        plan.beside(*learn[i], static_cast<int>(i % kAcross), kAcross);
    }

    plan.row(1);
    plan.beside(btnEnableIR, 0, 2);
    plan.beside(btnDisableIR, 1, 2);
    plan.below(1, lblRemoteType, 0.5);
    plan.below(1, comboIRtype);
    plan.below(1, chbxUseRepeatDelay);
    // Each slider between its end words, its value after them.
    plan.below(1, lblAutoRepeatDelay, 0.5);
    plan.row(1);
    // The row is cut into seven slots: "Min" takes slot 0, the slider slots 1 to 4, "Max" slot 5
    // and the value slot 6. The speed row below uses the same split, so the two sliders line up.
    plan.beside(lblMin, 0, 7);
    plan.beside(slRepeatDelay, 1, 7, 4);
    plan.beside(lblMax, 5, 7);
    plan.beside(lblRptDlyVal, 6, 7);
    plan.below(1, lblAutoRepeatSpd, 0.5);
    plan.row(1);
    plan.beside(lblSlow, 0, 7);
    plan.beside(slRepeatSpeed, 1, 7, 4);
    plan.beside(lblFast, 5, 7);
    plan.beside(lblRptSpdVal, 6, 7);
    plan.below(1, btnIRresetIRbtns);

    plan.row(0, 1, 2);
    plan.besideNote(lblComPort, 0, 2, "Select the com port that your receiver is connected to.  ");
    plan.beside(comboIRportnum, 1, 2);
    plan.below(0, lstbxIRoutput, 2, 2);
    plan.row(0, 1, 2);
    plan.beside(ClearListButton, 0, 2);
    plan.beside(bFixRepeat, 1, 2);
    // The controls get their places before the pane is told the page size, since it scrolls what
    // has been placed.
    plan.placeInTouchRows({width(), height()});
    pane_.placed({width(), height()});
}

void settingsRemote::Form_MouseWheel(int amount) {
    pane_.onMouseWheel(amount);
}

void settingsRemote::AddIROutput(const std::string& line) {
    lstbxIRoutput.AddItem(line);
}

// On an empty list this sets -1, which selects nothing, so it may be called before any line has
// been added.
void settingsRemote::SelectLastIROutput() {
    lstbxIRoutput.setListIndex(lstbxIRoutput.ListCount() - 1);
}

// The index is not checked and must be below 23; the constructor's handlers pass 0 to 22. A second
// click before a remote button is pressed replaces the pending word.
void settingsRemote::learn_Click(size_t index) {
    const LearnButton& b = learnButtons()[index];
    core::trap(ReportText((std::string(b.name) + "_Click").c_str()), [&] {
        AddIROutput("Press a button on your remote to program this feature.");
        SelectLastIROutput();
        programmingkeys = true;
        programmingkeyskey = b.word;
    });
}

void settingsRemote::btnIRresetIRbtns_Click() {
    // Forgetting is only the file: the loaded codes stay until the key maps
    // are read again. A file that will not go is logged, not fatal.
    const std::string keys = core::appFile("keys.ini");
    // With no file there is nothing to forget, so the click ends without a log entry.
    if (!core::FileExists(keys)) {
        return;
    }
    std::error_code ec;
    // remove returns false both when it fails and when the file is already gone. Only the error
    // code tells these apart, so a file that vanished after the check above is not logged as an
    // error.
    if (!std::filesystem::remove(keys, ec) && ec) {
        core::LogError("An error occured in settings.btnIRresetIRbtns_Click  ",
                       runtime::Error(runtime::err::kPathFileAccessError, "Path/File access error"));
    }
}

void settingsRemote::ClearListButton_Click() {
    core::trap(ReportText("ClearListButton_Click"), [&] {
        lstbxIRoutput.Clear();
        AddIROutput("List Cleared");
    });
}

}  // namespace remote
