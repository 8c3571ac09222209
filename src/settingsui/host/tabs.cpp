// The tabs: tab 1 shows the host's own frames, every other tab one page
// form, loaded when chosen and unloaded when another tab is.
#include "core/debuglog.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "platform/ui/FormRegistry.h"
#include "settingsui/host/settings.h"
#include "shell/FormSet.h"
#include "shell/screens/SettingsPage.h"

namespace settingsui {

namespace {

// Tabs 2 to 11, in order.
constexpr const char* kPages[] = {core::form::kSettingsRemote,     core::form::kSettingsKeyboard,
                                  core::form::kSettingsAppearance, core::form::kSettingsExternalApp,
                                  core::form::kSettingsSync,       core::form::kSettingsActions,
                                  core::form::kSettingsDebug,      core::form::kSettingsGPS,
                                  core::form::kFMXMSettings,       core::form::kSettingsVisuals};

}  // namespace

void settings::showTabOne(bool on) {
    for (ui::Frame* f : {&frmDirs, &frmExtensions, &frmLaunchExplorer, &frmDatabase, &frmVersion}) {
        f->setVisible(on);
    }
}

// The old page is unloaded before the new index is examined, so at most one page is embedded, and
// an index outside 1 to 11 leaves none.
void settings::TabStrip1_Click() {
    core::Settings& s = core::settings();
    if (CurrentPage != nullptr) {
        CurrentPage->Unload();
        CurrentPage = nullptr;
    }
    const int index = TabStrip1.SelectedItem();
    if (index == 1) {
        showTabOne(true);
        s.CurrentForm = core::form::kSettings;
        return;
    }
    if (index < 2 || index > 11) {
        return;
    }
    // The strip counts from 1 and tab 1 has no page, hence the offset of 2: tab 4 takes kPages[2],
    // the appearance page. The order of kPages must therefore follow the order of the tabs.
    const char* name = kPages[index - 2];
    shell::FormSet* set = shell::formSet();
    // Null without a form set, and also when the instance is not a SettingsPage. In both cases tab
    // 1's frames are still hidden and CurrentForm still changes, so the tab shows up empty.
    auto* page = set != nullptr ? dynamic_cast<shell::SettingsPage*>(set->instance(name)) : nullptr;
    showTabOne(false);
    s.CurrentForm = name;
    if (page == nullptr) {
        core::WriteDebugLog(std::string("The screen ") + name + " is not available");
        return;
    }
    // Set before Load, so that an unloadPage call made during loading can find the page here and
    // clear it. The pointer comparison below then fails first, and loaded() is not called on a
    // released page.
    CurrentPage = page;
    page->Load();
    // The page's load may have failed and unloaded it.
    if (CurrentPage == page && page->loaded()) {
        page->embedIn(*this, TabStrip1.clientRect());
    }
}

// Releases the page's instance through the form set and makes the settings screen the current form
// again, even when there is no form set.
void settings::unloadPage(const char* name) {
    if (shell::FormSet* set = shell::formSet()) {
        if (ui::Form* page = ui::forms().find(name); page != nullptr && page == CurrentPage) {
            // Its instance goes; the next tab change must not touch it.
            CurrentPage = nullptr;
        }
        set->release(name);
    }
    core::settings().CurrentForm = core::form::kSettings;
}

// This and the nine functions after it give each page its own way to be released by name, one for
// every entry of kPages.
void settings::UnloadAppearanceForm() {
    unloadPage(core::form::kSettingsAppearance);
}
void settings::UnloadKeyboardForm() {
    unloadPage(core::form::kSettingsKeyboard);
}
void settings::UnloadActionsForm() {
    unloadPage(core::form::kSettingsActions);
}
void settings::UnloadDebugForm() {
    unloadPage(core::form::kSettingsDebug);
}
void settings::UnloadRemoteForm() {
    unloadPage(core::form::kSettingsRemote);
}
void settings::UnloadExternalAppForm() {
    unloadPage(core::form::kSettingsExternalApp);
}
void settings::UnloadGPSForm() {
    unloadPage(core::form::kSettingsGPS);
}
void settings::UnloadVisualsForm() {
    unloadPage(core::form::kSettingsVisuals);
}
void settings::UnloadFMXMForm() {
    unloadPage(core::form::kFMXMSettings);
}
void settings::UnloadSyncForm() {
    unloadPage(core::form::kSettingsSync);
}

}  // namespace settingsui
