#include "shell/FormSet.h"

#include <algorithm>

#include "platform/event/EventLoop.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"

namespace shell {

namespace {

FormSet* current = nullptr;

}  // namespace

FormSet* formSet() noexcept {
    return current;
}

bool screenAvailable(std::string_view name) {
    return ui::forms().find(name) != nullptr || (current != nullptr && current->provides(name));
}

FormSet::FormSet(event::EventLoop& loop, ScreenFactories factories)
    : loop_(loop),
      factories_(std::move(factories)),
      start_(std::make_unique<astart>(*this)),
      backdrop_(std::make_unique<BlackBackground>()),
      menu_(std::make_unique<drivolantix>(*this)),
      later_(loop),
      outer_(current) {
    backdrop_->setBootProgressCounter(&start_->iBootProgress);
    startInstalled_.emplace(*start_);
    current = this;
}

FormSet::~FormSet() {
    if (current == this) {
        current = outer_;
    }
    // The provided screens first: they may still reach the main forms.
    released_.clear();
    provided_.clear();
    menu_.reset();
    backdrop_.reset();
    startInstalled_.reset();
    start_.reset();
}

bool FormSet::provides(std::string_view name) const {
    auto it = factories_.find(name);
    return it != factories_.end() && it->second;
}

ui::Form* FormSet::instance(std::string_view name) {
    if (auto it = provided_.find(name); it != provided_.end()) {
        return it->second.get();
    }
    auto factory = factories_.find(name);
    if (factory == factories_.end() || !factory->second) {
        return nullptr;
    }
    std::unique_ptr<ui::Form> form = factory->second();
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
    if (it == provided_.end()) {
        return;
    }
    // Taken out first: its unload may ask for it by name again.
    std::unique_ptr<ui::Form> form = std::move(it->second);
    provided_.erase(it);
    ui::Form& released = *form;
    released_.push_back(std::move(form));
    later_.post([this] { dropReleased(); });
    released.Unload();
    ui::forms().remove(released);
}

void FormSet::dropReleased() {
    std::erase_if(released_, [](const std::unique_ptr<ui::Form>& form) {
        const auto* screen = dynamic_cast<const ScreenForm*>(form.get());
        return screen == nullptr || !screen->inUse();
    });
    if (!released_.empty()) {
        later_.post([this] { dropReleased(); });
    }
}

}  // namespace shell
