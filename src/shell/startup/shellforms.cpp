/*
 * Registers factories for the start-up form, the boot screen and the main menu, and finds the
 * first two again in a form set by name and type. Both lambdas look up the current form set when
 * they run, not when they are registered.
 */
#include "shell/startup/shellforms.h"

#include <memory>

#include "core/formnames.h"
#include "shell/screens/MainMenuScreen.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"

namespace shell {

ScreenFactories withShellForms(ScreenFactories screens) {
    screens[core::form::kStartUp] = []() -> std::unique_ptr<ui::Form> {
        FormSet* set = formSet();
        return set != nullptr ? std::make_unique<astart>(*set) : nullptr;
    };
    screens[core::form::kBootScreen] = []() -> std::unique_ptr<ui::Form> {
        auto boot = std::make_unique<BlackBackground>();
        // ClearScreen sets the start-up's step counter back to 0.
        if (FormSet* set = formSet()) {
            // The counter stays a member of the start-up form and the boot screen gets only its
            // address, so that form has to outlive the use of it.
            if (auto* start = dynamic_cast<astart*>(set->instance(core::form::kStartUp))) {
                boot->setBootProgressCounter(&start->iBootProgress);
            }
        }
        return boot;
    };
    addMainMenu(screens);
    return screens;
}

astart& startForm(FormSet& forms) {
    return dynamic_cast<astart&>(forms.kept(core::form::kStartUp));
}

BlackBackground& bootForm(FormSet& forms) {
    return dynamic_cast<BlackBackground&>(forms.kept(core::form::kBootScreen));
}

}  // namespace shell
