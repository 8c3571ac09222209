#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace ui {

class Form;

// Every form of the program, reached by name. When the last loaded form
// unloads, the program ends: the registry tells its owner through onEmpty.
class FormRegistry {
public:
    void add(Form& form);
    void remove(Form& form) noexcept;

    // Letter case is ignored, as form names are.
    Form* find(std::string_view name) const noexcept;
    std::vector<Form*> loadedForms() const;
    const std::vector<Form*>& all() const noexcept { return forms_; }
    bool anyLoaded() const noexcept;

    // Unloads every loaded form, hidden ones included, each running its own
    // unload handling (a form that cancels stays loaded).
    void unloadAll(int unloadMode = 1);

    void setOnEmpty(std::function<void()> onEmpty) { onEmpty_ = std::move(onEmpty); }
    // Called by a form that has just unloaded.
    void formUnloaded();

private:
    std::vector<Form*> forms_;
    std::function<void()> onEmpty_;
};

// The program's form registry.
FormRegistry& forms();

}  // namespace ui
