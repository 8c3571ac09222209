/*
 * Puts the tool bar form over a started program and takes it away again, always through the
 * running form set. Loading hands back the bar already shown, or nullptr when the set or the form
 * is missing.
 */
#include "navigation/toolbar/ToolbarLauncher.h"

#include "core/debuglog.h"
#include "core/formnames.h"
#include "platform/ui/Desktop.h"
#include "shell/FormSet.h"

namespace navigation {

event::EventLoop& ToolbarLauncher::loop() {
    return ui::desktop()->loop();
}

shell::ExtAppToolsScreen* ToolbarLauncher::LoadExtAppTools(int32_t AppIndex) {
    shell::FormSet* set = shell::formSet();
    auto* bar = set != nullptr
                    ? dynamic_cast<shell::ExtAppToolsScreen*>(set->instance(core::form::kExtAppTools))
                    : nullptr;
    if (bar == nullptr) {
        core::WriteDebugLog("The screen ExtAppTools is not available");
        return nullptr;
    }
    // The bar lays itself out for its program at load.
    if (bar->loaded()) {
        bar->Unload();
    }
    // Must be set before Show, as the load that follows picks its program's record by this index.
    bar->AppIndex = AppIndex;
    bar->Show();
    return bar;
}

void ToolbarLauncher::ReleaseExtAppTools(shell::ExtAppToolsScreen& bar) {
    // The form set releases the bar by its name; without a set, unloading is all that can be done.
    if (shell::FormSet* set = shell::formSet()) {
        set->release(bar.name());
    } else {
        bar.Unload();
    }
}

}  // namespace navigation
