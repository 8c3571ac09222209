#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/DeferredCall.h"

namespace event {
class EventLoop;
}
namespace ui {
class Form;
}

namespace shell {

class astart;
class BlackBackground;
class drivolantix;

// Makes one of the screens that other parts of the program provide.
using ScreenFactory = std::function<std::unique_ptr<ui::Form>()>;
// By form name: "playlists", "playmovie", "playmp3", "frmGPS", "frmXMCtl",
// "settings", ...
using ScreenFactories = std::map<std::string, ScreenFactory, std::less<>>;

// The application's forms. The start-up form, the boot screen and the main
// menu exist for the whole run (loaded when the start-up gets to them);
// the other screens are made from their factories when first created.
// Forms are reached by name through ui::forms() (see formNamed).
class FormSet {
public:
    explicit FormSet(event::EventLoop& loop, ScreenFactories factories = {});
    ~FormSet();
    FormSet(const FormSet&) = delete;
    FormSet& operator=(const FormSet&) = delete;

    event::EventLoop& loop() const noexcept { return loop_; }
    astart& start() noexcept { return *start_; }
    BlackBackground& backdrop() noexcept { return *backdrop_; }
    drivolantix& menu() noexcept { return *menu_; }

    // Whether some part of the program provides the screen.
    bool provides(std::string_view name) const;
    // The provided screen of that name, made (not loaded) when it does not
    // exist yet; nullptr when nothing provides it.
    ui::Form* instance(std::string_view name);
    // The same, loaded.
    ui::Form* create(std::string_view name);
    // Unloads a provided screen and lets it go; the next create makes it
    // afresh. It is destroyed on the loop's next turn, so a screen may
    // release itself from inside one of its own handlers.
    void release(std::string_view name);

private:
    event::EventLoop& loop_;
    ScreenFactories factories_;
    std::unique_ptr<astart> start_;
    std::unique_ptr<BlackBackground> backdrop_;
    std::unique_ptr<drivolantix> menu_;
    std::map<std::string, std::unique_ptr<ui::Form>, std::less<>> provided_;
    std::vector<std::unique_ptr<ui::Form>> released_;
    event::DeferredCall later_;
};

}  // namespace shell
