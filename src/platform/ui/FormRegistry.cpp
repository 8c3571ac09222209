#include "platform/ui/FormRegistry.h"

#include <algorithm>

#include "platform/runtime/Convert.h"
#include "platform/ui/Form.h"

namespace ui {

void FormRegistry::add(Form& form) {
    forms_.push_back(&form);
}

void FormRegistry::remove(Form& form) noexcept {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

Form* FormRegistry::find(std::string_view name) const noexcept {
    for (Form* f : forms_) {
        if (runtime::equalsIgnoreCase(f->name(), name)) {
            return f;
        }
    }
    return nullptr;
}

std::vector<Form*> FormRegistry::loadedForms() const {
    std::vector<Form*> out;
    for (Form* f : forms_) {
        if (f->loaded()) {
            out.push_back(f);
        }
    }
    return out;
}

bool FormRegistry::anyLoaded() const noexcept {
    return std::any_of(forms_.begin(), forms_.end(), [](Form* f) { return f->loaded(); });
}

void FormRegistry::unloadAll(int unloadMode) {
    // A form's unload may load or unload others: walk a snapshot and skip
    // forms that are gone by the time their turn comes.
    for (Form* f : loadedForms()) {
        if (std::find(forms_.begin(), forms_.end(), f) != forms_.end() && f->loaded()) {
            f->Unload(static_cast<UnloadMode>(unloadMode));
        }
    }
    // With nothing loaded in the first place the program ends all the same.
    if (!anyLoaded() && onEmpty_) {
        onEmpty_();
    }
}

void FormRegistry::formUnloaded() {
    if (!anyLoaded() && onEmpty_) {
        onEmpty_();
    }
}

FormRegistry& forms() {
    static FormRegistry registry;
    return registry;
}

}  // namespace ui
