/*
 * Owns the program's forms and hands them out by name. The three main forms are made with the set
 * and kept in kept_; the others are made on first request and held in provided_. A released screen
 * moves to released_, where a deferred call destroys it once it is no longer in use, so the event
 * loop has to keep turning for that.
 */
#include "shell/FormSet.h"

#include <algorithm>
#include <stdexcept>

#include "core/formnames.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

namespace shell {

namespace {

// Sets stack: a new one puts itself here and remembers the one before in outer_, which its
// destructor puts back.
FormSet* current = nullptr;

}  // namespace

FormSet* formSet() noexcept {
    return current;
}

bool screenAvailable(std::string_view name) {
    return ui::forms().find(name) != nullptr || (current != nullptr && current->provides(name));
}

FormSet::FormSet(event::EventLoop& loop, ScreenFactories factories)
    : loop_(loop), factories_(std::move(factories)), later_(loop), outer_(current) {
    // Current already: the kept forms' factories hand this set to their forms.
    current = this;
    try {
        for (const char* name : {core::form::kStartUp, core::form::kBootScreen, core::form::kMainMenu}) {
            auto factory = factories_.find(name);
            if (factory == factories_.end() || !factory->second) {
                continue;
            }
            if (std::unique_ptr<ui::Form> form = factory->second()) {
                kept_.emplace_back(name, std::move(form));
            }
        }
        // Installed only after all three forms are built, so their constructors cannot count on
        // this set's services.
        if (auto* start = dynamic_cast<StartUpServices*>(instance(core::form::kStartUp))) {
            startInstalled_.emplace(*start);
        }
    } catch (...) {
        // The destructor does not run when the constructor throws, so its work is done here. The
        // forms go first and can still reach this set through formSet() meanwhile.
        dropKept();
        current = outer_;
        throw;
    }
}

FormSet::~FormSet() {
    if (current == this) {
        current = outer_;
    }
    // The provided screens first: they may still reach the main forms.
    released_.clear();
    provided_.clear();
    dropKept();
}

void FormSet::dropKept() {
    // The main menu and the boot screen before the start-up form, which
    // stays installed until it goes.
    while (kept_.size() > 1) {
        kept_.pop_back();
    }
    // The scope refers to the start-up form, so it has to end before that form is destroyed.
    startInstalled_.reset();
    kept_.clear();
}

ui::Form& FormSet::kept(std::string_view name) const {
    for (const auto& [keptName, form] : kept_) {
        if (keptName == name) {
            return *form;
        }
    }
    throw std::out_of_range("no form " + std::string(name) + " in the form set");
}

bool FormSet::provides(std::string_view name) const {
    auto it = factories_.find(name);
    // A name entered with an empty function counts as not provided; calling such a function would
    // throw.
    return it != factories_.end() && it->second;
}

ui::Form* FormSet::instance(std::string_view name) {
    for (const auto& [keptName, form] : kept_) {
        if (keptName == name) {
            return form.get();
        }
    }
    if (auto it = provided_.find(name); it != provided_.end()) {
        return it->second.get();
    }
    auto factory = factories_.find(name);
    if (factory == factories_.end() || !factory->second) {
        return nullptr;
    }
    std::unique_ptr<ui::Form> form = factory->second();
    // Nothing is stored for a factory that returns no form, so the next request tries it again.
    if (!form) {
        return nullptr;
    }
    ui::Form* made = form.get();
    provided_.emplace(std::string(name), std::move(form));
    return made;
}

ui::Form* FormSet::create(std::string_view name) {
    ui::Form* form = instance(name);
    if (form != nullptr) {
        form->Load();
    }
    return form;
}

void FormSet::release(std::string_view name) {
    auto it = provided_.find(name);
    // Only provided_ is searched, so releasing a main form or an unknown name does nothing.
    if (it == provided_.end()) {
        return;
    }
    // Taken out first: its unload may ask for it by name again.
    std::unique_ptr<ui::Form> form = std::move(it->second);
    provided_.erase(it);
    // The pointer is empty after the move below, so the reference is taken first.
    ui::Form& released = *form;
    released_.push_back(std::move(form));
    // Handed over and scheduled before Unload, so the form is still destroyed later if its unload
    // throws.
    later_.post([this] { dropReleased(); });
    released.Unload();
    ui::forms().remove(released);
}

void FormSet::dropReleased() {
    std::erase_if(released_, [](const std::unique_ptr<ui::Form>& form) {
        const auto* screen = dynamic_cast<const ScreenForm*>(form.get());
        // A form that is not a ScreenForm cannot report being in use and goes on the first pass.
        return screen == nullptr || !screen->inUse();
    });
    // Screens still in use are looked at again in another deferred call, until the last one is
    // gone.
    if (!released_.empty()) {
        later_.post([this] { dropReleased(); });
    }
}

}  // namespace shell
