#pragma once

#include <string>
#include <utility>

#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

namespace shell {

// A page of the settings screen: a form of its own, made by its factory
// like any screen, that the host loads when its tab is chosen, embeds over
// the tab strip's client area and unloads when another tab is chosen. Its
// load and unload read and write its own settings.
class SettingsPage : public ui::Form {
public:
    // A page draws nothing on the form itself: painted afresh each time, its
    // face follows the palette when a night skin changes it.
    explicit SettingsPage(std::string name) : ui::Form(std::move(name)) { setAutoRedraw(false); }

    // Places the page over `host` at `area` (the host's pixels) and shows it
    // just in front of the host.
    void embedIn(ui::Form& host, ui::Rect area) {
        const ui::Rect h = host.rect();
        move({h.x + area.x, h.y + area.y, area.width, area.height});
        layOut();
        Show();
        ZOrder(0);
    }

protected:
    // Places the page's controls for its present size; the page is loaded
    // before the host gives it its place, so it is told again then.
    virtual void layOut() {}
};

}  // namespace shell
