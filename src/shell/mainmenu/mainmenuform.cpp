/*
 * Registers how the main menu is made, which yields null while no form set exists, and gives typed
 * access to the kept menu.
 */
#include <memory>

#include "core/formnames.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/MainMenuScreen.h"

namespace shell {

void addMainMenu(ScreenFactories& screens) {
    screens[core::form::kMainMenu] = []() -> std::unique_ptr<ui::Form> {
        FormSet* set = formSet();
        return set != nullptr ? std::make_unique<drivolantix>(*set) : nullptr;
    };
}

drivolantix& menuForm(FormSet& forms) {
    // Throws std::bad_cast if the kept form is another type.
    return dynamic_cast<drivolantix&>(forms.kept(core::form::kMainMenu));
}

}  // namespace shell
