/*
 * Builds the appearance page's controls, places them and handles the input on them. A click on a
 * display box or a move of the spacing slider is stored at once, in the settings file and in
 * memory. A size choice changes only the value in memory, and a skin choice only the labels;
 * Form_Unload writes those to the file. The click and slider handlers do nothing while resetting_
 * is set, since resetControls() then changes the controls without the user.
 */
#include "settingsui/appearance/settingsAppearance.h"

#include <optional>
#include <tuple>

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "settingsui/PagePlan.h"
#include "settingsui/appearance/displayoptions.h"

namespace settingsui {

namespace {

// Each note is used twice, as a label's caption and as the text layOut() gives to plan.note, so
// both have the same words.
constexpr const char* kSpacingNote = "Control how much space is between each list item.";
constexpr const char* kNewestNote = "Select how many items to show in the Newest Music List";
// The index is the code kept in AppSize; 6, Custom, is the one that enables the size boxes.
constexpr const char* kSizeCaptions[7] = {"Auto",    "640x480",  "720x400", "800x400",
                                          "800x600", "1024x768", "Custom"};

std::string reportText(const char* handler) {
    return std::string("An error occured in settings.") + handler + "  ";
}

}  // namespace

settingsAppearance::settingsAppearance()
    : shell::SettingsPage(core::form::kSettingsAppearance),
      lblX(*this),
      lblY(*this),
      txtAppSizeX(*this),
      txtAppSizeY(*this),
      slListSpacing(*this),
      comboNewestMusicCount(*this, ui::ComboBox::Style::PickOnly),
      comboDayTimeSkinName(*this, ui::ComboBox::Style::Editable),
      comboNightTimeSkinName(*this, ui::ComboBox::Style::Editable),
      lblDayTimeSkinName(*this),
      lblDayTimeSkinAuthor(*this),
      lblNightTimeSkinName(*this),
      lblNightTimeSkinAuthor(*this),
      DTPicker1(*this),
      DTPicker2(*this),
      chkAutoDim(*this),
      chkUseAdaptiveScaling(*this),
      pane_(*this) {
    setCaption("   - Appearance - ");
    for (size_t i = 0; i < displayBoxes.size(); ++i) {
        displayBoxes[i] = std::make_unique<ui::CheckBox>(*this);
        displayBoxes[i]->setCaption(displayOptions()[i].caption);
        // The index is captured by value, since i is gone by the time a click comes.
        displayBoxes[i]->Click = [this, i] { displayBox_Click(i); };
    }
    for (int code = 0; code < 7; ++code) {
        sizeOptions[code] = std::make_unique<ui::OptionButton>(*this, sizeGroup);
        sizeOptions[code]->setCaption(kSizeCaptions[code]);
        sizeOptions[code]->Click = [this, code] { sizeOption_Click(code); };
    }
    lblX.setCaption("X");
    lblY.setCaption("Y");
    txtAppSizeX.Validate = [this](bool& cancel) { sizeBox_Validate(txtAppSizeX, "X", cancel); };
    txtAppSizeY.Validate = [this](bool& cancel) { sizeBox_Validate(txtAppSizeY, "Y", cancel); };
    setCustomEnabled(false);
    slListSpacing.setRange(1, 6);
    slListSpacing.Change = [this] {
        // resetControls() puts the slider to 3; without this check that could be stored over the
        // user's spacing before load() has read it.
        if (resetting_) {
            return;
        }
        const std::string value = std::to_string(slListSpacing.Value());
        core::WriteINI(core::settingsFile(), "main", "ListSpacing", value);
        core::settings().ListSpacing = value;
    };
    comboDayTimeSkinName.Click = [this] {
        skinList_Click(comboDayTimeSkinName, lblDayTimeSkinName, lblDayTimeSkinAuthor,
                       "comboDayTimeSkinName_click");
    };
    comboNightTimeSkinName.Click = [this] {
        skinList_Click(comboNightTimeSkinName, lblNightTimeSkinName, lblNightTimeSkinAuthor,
                       "comboNightTimeSkinName_click");
    };
    chkAutoDim.setCaption("Automatically dim screen at night");
    chkUseAdaptiveScaling.setCaption("Use Adaptive Font Scaling");
    // The fixed captions and notes, by index in layOut().
    for (const char* caption :
         {"Preferences", "Application Sizing", "List Spacing", kSpacingNote, "Less", "More",
          "Newest Music List", kNewestNote, "Skin System", "Daytime Skin",
          "Switch to Daytime Skin at:", "NightTime Skin", "Switch to NightTime Skin at:"}) {
        // layOut() finds these by position, from 0 for Preferences to 12 for the last, so a
        // caption inserted in the middle shifts all those behind it.
        label(caption);
    }
    // Comes last, so that the controls handed over include the labels made just above.
    pane_.hold(controls());
}

settingsAppearance::~settingsAppearance() = default;

// labels_ owns the label through a pointer, so the returned reference stays valid when the vector
// grows.
ui::Label& settingsAppearance::label(std::string caption) {
    labels_.push_back(std::make_unique<ui::Label>(*this));
    labels_.back()->setCaption(std::move(caption));
    labels_.back()->setBackStyle(ui::Label::BackStyle::Transparent);
    return *labels_.back();
}

// Three columns of touch rows: the display options; the program's size,
// the list spacing and the newest-music count; the skins, dimming and font
// scaling. Taller than the page at the screen sizes a car has, so the page
// scrolls.
void settingsAppearance::layOut() {
    auto text = [this](size_t i) -> ui::Label& { return *labels_[i]; };
    PagePlan plan({1.02, 1.05, 0.93});
    plan.below(0, text(0), 0.5);
    for (size_t i = 0; i < displayBoxes.size(); ++i) {
        plan.below(0, *displayBoxes[i]);
    }
    plan.below(1, text(1), 0.5);
    for (int code = 0; code < 6; code += 2) {
        plan.row(1);
        plan.beside(*sizeOptions[code], 0, 2);
        plan.beside(*sizeOptions[code + 1], 1, 2);
    }
    plan.row(1);
    // Custom takes half the row, 8 of 16 parts; X has part 8, its box 9 to 11, Y part 12 and its
    // box 13 to 15, which fills the row exactly.
    plan.beside(*sizeOptions[6], 0, 2);
    plan.beside(lblX, 8, 16);
    plan.beside(txtAppSizeX, 9, 16, 3);
    plan.beside(lblY, 12, 16);
    plan.beside(txtAppSizeY, 13, 16, 3);
    plan.below(1, text(2), 0.5);
    plan.note(1, text(3), 1, kSpacingNote);
    plan.row(1);
    plan.beside(text(4), 0, 6);
    plan.beside(slListSpacing, 1, 6, 4);
    plan.beside(text(5), 5, 6);
    plan.below(1, text(6), 0.5);
    plan.note(1, text(7), 1, kNewestNote);
    plan.below(1, comboNewestMusicCount);
    plan.below(2, text(8), 0.5);
    for (auto [heading, list, name, author, at, picker] :
         {std::tuple{&text(9), &comboDayTimeSkinName, &lblDayTimeSkinName, &lblDayTimeSkinAuthor, &text(10),
                     &DTPicker1},
          std::tuple{&text(11), &comboNightTimeSkinName, &lblNightTimeSkinName, &lblNightTimeSkinAuthor,
                     &text(12), &DTPicker2}}) {
        plan.below(2, *heading, 0.5);
        plan.below(2, *list);
        plan.below(2, *name, 0.5);
        plan.below(2, *author, 0.5);
        plan.below(2, *at, 0.5);
        plan.below(2, *picker);
    }
    plan.below(2, chkAutoDim);
    plan.below(2, chkUseAdaptiveScaling);
    // Both calls take the same page size; the controls get their places first, as the pane scrolls
    // when they need more height than that.
    plan.placeInTouchRows({width(), height()});
    pane_.placed({width(), height()});
}

void settingsAppearance::Form_MouseWheel(int amount) {
    pane_.onMouseWheel(amount);
}

void settingsAppearance::displayBox_Click(size_t index) {
    if (resetting_) {
        return;
    }
    const DisplayOption& o = displayOptions()[index];
    core::trap(reportText(o.handler), [&] {
        const bool ticked = displayBoxes[index]->Value() == 1;
        // For an inverted option a tick means false: with No Animations ticked this is true !=
        // true, so UseAnimation becomes false. load() applies the same test the other way round.
        const bool on = ticked != o.inverted;
        // The file comes first: if the write throws, the variable keeps its old value.
        core::WriteINI(core::settingsFile(), o.section, o.key, on ? o.on : o.off);
        core::settings().*o.variable = on;
    });
}

void settingsAppearance::setCustomEnabled(bool on) {
    lblX.setEnabled(on);
    lblY.setEnabled(on);
    txtAppSizeX.setEnabled(on);
    txtAppSizeY.setEnabled(on);
}

void settingsAppearance::sizeOption_Click(int code) {
    if (resetting_) {
        return;
    }
    core::settings().AppSize = code;
    setCustomEnabled(code == 6);
}

void settingsAppearance::sizeBox_Validate(ui::TextBox& box, const char* axis, bool& /*cancel*/) {
    // Text that is no number becomes 0 after the warning, and cancel is left alone, so this
    // handler does not ask to keep the user in the box. Form_Unload tests the text again, since a
    // box may never have been visited.
    if (!runtime::parseNumber(box.Text(), runtime::NumberStyle{})) {
        const std::string a(axis);
        ui::MsgBox("Warning... Your " + a + " value for Application Size " + a + " is not a number!!!",
                   ui::vbOKOnly);
        box.setText("0");
    }
}

void settingsAppearance::skinList_Click(ui::ComboBox& list, ui::Label& name, ui::Label& author,
                                        const char* handler) {
    if (resetting_) {
        return;
    }
    core::trap(reportText(handler), [&] {
        // The list shows names without their extension, so "Blue" is looked up as skins/Blue.skn.
        // Only the labels change here; the choice itself is stored on unload.
        const std::string file = core::appFile("skins/" + list.Text() + ".skn");
        name.setCaption("Skin Name:  " + core::ReadINI(file, "Skinfo", "SKname", core::iniText).toString());
        author.setCaption("Skin Author:  " +
                          core::ReadINI(file, "Skinfo", "SKauthor", core::iniText).toString());
    });
}

}  // namespace settingsui
