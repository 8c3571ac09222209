#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/event/DeferredCall.h"
#include "shell/ScreenForm.h"
#include "shell/screens/StartUpServices.h"

namespace event {
class EventLoop;
}
namespace ui {
class Form;
}

namespace shell {

// Makes one of the screens that other parts of the program provide.
using ScreenFactory = std::function<std::unique_ptr<ui::Form>()>;
// By form name: "playlists", "playmovie", "playmp3", "frmGPS", "frmXMCtl",
// "settings", ...
using ScreenFactories = std::map<std::string, ScreenFactory, std::less<>>;

// The application's forms. The start-up form ("astart"), the boot screen
// ("BlackBackground") and the main menu ("drivolantix") are made from their
// factories, in that order, with the set and exist for the whole run (loaded
// when the start-up gets to them); their factories reach the set through
// formSet(). The other screens are made from their factories when first
// created.
// Forms are reached by name through ui::forms() (see formNamed).
class FormSet {
public:
    explicit FormSet(event::EventLoop& loop, ScreenFactories factories = {});
    ~FormSet();
    FormSet(const FormSet&) = delete;
    FormSet& operator=(const FormSet&) = delete;

    event::EventLoop& loop() const noexcept { return loop_; }
    // One of the forms made with the set; throws std::out_of_range when
    // nothing provided it.
    ui::Form& kept(std::string_view name) const;

    // Whether some part of the program provides the screen.
    bool provides(std::string_view name) const;
    // The form of that name made with the set, else the provided screen,
    // made (not loaded) when it does not exist yet; nullptr when nothing
    // provides it.
    ui::Form* instance(std::string_view name);
    // The same, loaded.
    ui::Form* create(std::string_view name);
    // Unloads a provided screen and lets it go: no lookup by name finds it
    // any more, and the next create makes it afresh. It is destroyed on the
    // loop's next turn once it is no longer in use, so a screen may release
    // itself from inside one of its own handlers, also under a wait.
    void release(std::string_view name);

private:
    void dropReleased();
    void dropKept();

    event::EventLoop& loop_;
    ScreenFactories factories_;
    // The start-up form, the boot screen and the main menu, in the order made.
    std::vector<std::pair<std::string, std::unique_ptr<ui::Form>>> kept_;
    // The start-up form as the screens' services, while it exists.
    std::optional<runtime::Installed<StartUpServices>::Scope> startInstalled_;
    std::map<std::string, std::unique_ptr<ui::Form>, std::less<>> provided_;
    std::vector<std::unique_ptr<ui::Form>> released_;
    event::DeferredCall later_;
    FormSet* outer_ = nullptr;
};

// The running program's form set (the last one made that still exists),
// or nullptr.
FormSet* formSet() noexcept;

// Whether a hand-over can reach the screen: it exists, or the form set
// provides it.
bool screenAvailable(std::string_view name);

// The screen a hand-over gives work to, as a reference to a form that is
// not there loads it: the one that exists, else made and loaded by the form
// set (the video player, which its own doquit lets go, is made afresh here).
// nullptr when there is none, or it is of another kind.
template <typename T>
T* screenFor(std::string_view name) {
    if (T* screen = formNamed<T>(name)) {
        return screen;
    }
    FormSet* set = formSet();
    return set != nullptr ? dynamic_cast<T*>(set->create(name)) : nullptr;
}

}  // namespace shell
