#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/app.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/runtime/Convert.h"
#include "platform/ui/Desktop.h"
#include "settingsui/appearance/displayoptions.h"
#include "settingsui/appearance/settingsAppearance.h"

namespace settingsui {

namespace fs = std::filesystem;

namespace {

std::optional<double> number(const std::string& text) {
    return runtime::parseNumber(text, runtime::NumberStyle{});
}

// What a size box stands for when it is left: its number, or 0 for text
// that is none (the boxes may never have been visited).
std::string sizeText(const std::string& text) {
    return number(text) ? text : std::string("0");
}

// The first entry of the list whose text is `fileName` without ".skn".
int skinIndex(const ui::ComboBox& list, const std::string& fileName) {
    for (int i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) + ".skn" == fileName) {
            return i;
        }
    }
    return -1;
}

// The name a skin box stores: its text as a file name; an empty box keeps
// the stored name, which may have matched no file.
std::string skinToStore(const ui::ComboBox& list, const std::string& stored) {
    return list.Text().empty() ? stored : list.Text() + ".skn";
}

}  // namespace

std::vector<std::string> SkinEntries(const std::string& skinsFolder) {
    std::vector<std::string> entries;
    std::error_code ec;
    for (fs::directory_iterator it(skinsFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && runtime::equalsIgnoreCase(name.substr(name.size() - 4), ".skn") &&
            !it->is_directory(ec)) {
            entries.push_back(name.substr(0, name.size() - 4));
        }
    }
    return entries;
}

std::string TimeText(int hour, int minute, int second) {
    return std::to_string(hour) + ":" + std::to_string(minute) + ":" + std::to_string(second);
}

void settingsAppearance::Form_Load() {
    // Each visit starts at the top of the page.
    pane_.scrollTo(0);
    layOut();
    core::trap("An error occured in settings.Form_Load  ", [this] { load(); });
}

// The page object outlives its unload; each load starts from the controls'
// first state, as a form loaded anew does.
void settingsAppearance::resetControls() {
    resetting_ = true;
    for (auto& box : displayBoxes) {
        box->setValue(0);
    }
    for (auto& option : sizeOptions) {
        option->setValue(false);
    }
    for (ui::ComboBox* list : {&comboDayTimeSkinName, &comboNightTimeSkinName, &comboNewestMusicCount}) {
        list->Clear();
        list->setText("");
    }
    for (ui::Label* l :
         {&lblDayTimeSkinName, &lblDayTimeSkinAuthor, &lblNightTimeSkinName, &lblNightTimeSkinAuthor}) {
        l->setCaption("");
    }
    txtAppSizeX.setText("");
    txtAppSizeY.setText("");
    DTPicker1.setTime(8, 0, 0);
    DTPicker2.setTime(21, 0, 0);
    slListSpacing.setValue(3);
    chkAutoDim.setValue(0);
    chkUseAdaptiveScaling.setValue(0);
    setCustomEnabled(false);
    resetting_ = false;
}

void settingsAppearance::load() {
    core::Settings& s = core::settings();
    s.CurrentForm = core::form::kSettingsAppearance;
    resetControls();

    for (size_t i = 0; i < displayBoxes.size(); ++i) {
        const DisplayOption& o = displayOptions()[i];
        if ((s.*o.variable) != o.inverted) {
            displayBoxes[i]->setValue(1);
        }
    }
    // A stored time that reads as none leaves the picker as it was.
    DTPicker1.setValue(s.Time1);
    DTPicker2.setValue(s.Time2);
    chkUseAdaptiveScaling.setValue(s.UseScaling ? 1 : 0);
    slListSpacing.setValue(static_cast<int>(number(s.ListSpacing).value_or(0)));

    const std::vector<std::string> skins = SkinEntries(core::appFile("skins"));
    for (ui::ComboBox* list : {&comboDayTimeSkinName, &comboNightTimeSkinName}) {
        for (const std::string& skin : skins) {
            list->AddItem(skin);
        }
    }
    comboDayTimeSkinName.setListIndex(skinIndex(comboDayTimeSkinName, s.CurrentSkin));
    comboNightTimeSkinName.setListIndex(skinIndex(comboNightTimeSkinName, s.CurrentNTSkin));

    for (int n = 1; n <= 100; ++n) {
        comboNewestMusicCount.AddItem(std::to_string(n));
    }
    // Above the list's end shows its last entry.
    if (s.TopNewCount >= 1) {
        comboNewestMusicCount.setListIndex(std::min<int>(s.TopNewCount, 100) - 1);
    }

    // The custom size is shown always (its boxes enabled only for Custom),
    // so that the keys written below keep it.
    txtAppSizeX.setText(std::to_string(s.AppSizeCustomX));
    txtAppSizeY.setText(std::to_string(s.AppSizeCustomY));
    if (s.AppSize >= 0 && s.AppSize <= 6) {
        sizeOptions[s.AppSize]->setValue(true);
    }
    setCustomEnabled(s.AppSize == 6);
    chkAutoDim.setValue(s.AutoDimScreen ? 1 : 0);

    const std::string file = core::settingsFile();
    core::WriteINI(file, "main", "AppSize", std::to_string(s.AppSize));
    core::WriteINI(file, "main", "AppSizeCustomX", txtAppSizeX.Text());
    core::WriteINI(file, "main", "AppSizeCustomY", txtAppSizeY.Text());
}

void settingsAppearance::Form_Unload(int& /*cancel*/) {
    core::Settings& s = core::settings();
    const std::string file = core::settingsFile();
    if (s.AppSize == 6) {
        const std::string x = sizeText(txtAppSizeX.Text());
        const std::string y = sizeText(txtAppSizeY.Text());
        if (const ui::Desktop* d = ui::desktop()) {
            const ui::Size screen = d->screenSize();
            if (*number(x) > screen.width || *number(y) > screen.height) {
                s.AppSize = 0;
            }
        }
        core::WriteINI(file, "main", "AppSize", std::to_string(s.AppSize));
        if (s.AppSize == 6) {
            core::WriteINI(file, "main", "AppSizeCustomX", x);
            core::WriteINI(file, "main", "AppSizeCustomY", y);
        }
    } else {
        core::WriteINI(file, "main", "AppSize", std::to_string(s.AppSize));
    }
    const bool dim = chkAutoDim.Value() == 1;
    core::WriteINI(file, "main", "AutoDimScreen", dim ? "1" : "0");
    s.AutoDimScreen = dim;
    core::WriteINI(file, "main", "CurrentNTSkin", skinToStore(comboNightTimeSkinName, s.CurrentNTSkin));
    core::WriteINI(file, "main", "CurrentSkin", skinToStore(comboDayTimeSkinName, s.CurrentSkin));
    const bool scaling = chkUseAdaptiveScaling.Value() == 1;
    core::WriteINI(file, "main", "UseScaling", scaling ? "True" : "False");
    s.UseScaling = scaling;
    core::WriteINI(file, "main", "Time1", TimeText(DTPicker1.Hour(), DTPicker1.Minute(), DTPicker1.Second()));
    core::WriteINI(file, "main", "Time2", TimeText(DTPicker2.Hour(), DTPicker2.Minute(), DTPicker2.Second()));
    s.TopNewCount = static_cast<int16_t>(comboNewestMusicCount.ListIndex() + 1);
    core::WriteINI(file, "main", "TopNewCount", std::to_string(s.TopNewCount));
}

}  // namespace settingsui
