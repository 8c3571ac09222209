// The whole settings screen as a driver meets it, measured rather than
// looked at: every page, the boxes it opens and an open drop-down, at
// 800x480 and 1280x720. Each text shows whole in its box (the toolkit knows
// both), each thing a finger hits is at least a touch row in both
// directions, and no large part of the screen is light grey or white.
// Faults still waiting for their page are listed in look_known_faults.inc;
// they are skipped, and an entry that no longer fails fails the test so
// that the list only shrinks. With DX_UPDATE_SCREENSHOTS set the pictures
// also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AllPagesRig.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageBoxDialog.h"
#include "platform/ui/widgets/CanvasDialogs.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/DateTimePicker.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/ListView.h"
#include "platform/ui/widgets/OptionButton.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/TabStrip.h"
#include "platform/ui/widgets/TextBox.h"
#include "settingsui/common/PageButton.h"
#include "support/SavedEnv.h"
#include "support/WidgetDriver.h"

namespace {

namespace tab = testsupport::tab;

// A screen, a size and a text (or a control's name where it has none).
using Fault = std::tuple<std::string, std::string, std::string>;

const std::set<Fault>& knownFaults() {
    static const std::set<Fault> faults{
#include "look_known_faults.inc"
    };
    return faults;
}

// A fault found: the key the known list uses, and what is wrong.
struct Finding {
    Fault key;
    std::string what;
};

// The fault as an entry of the known list, in C++ quotes.
std::string entry(const Fault& f) {
    std::string out = "{";
    for (const std::string& part : {std::get<0>(f), std::get<1>(f), std::get<2>(f)}) {
        out += out.size() > 1 ? ", \"" : "\"";
        for (char ch : part) {
            out += ch == '"'    ? "\\\""
                   : ch == '\\' ? "\\\\"
                   : ch == '\r' ? "\\r"
                   : ch == '\n' ? "\\n"
                                : std::string(1, ch);
        }
        out += "\"";
    }
    return out + "},";
}

std::string sizeName(ui::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// What a control shows, to name it in a report: its caption, or its kind.
std::string nameOf(const ui::Control& c, size_t index) {
    if (const auto* b = dynamic_cast<const ui::CheckBox*>(&c)) {
        return b->caption();
    }
    if (const auto* b = dynamic_cast<const ui::OptionButton*>(&c)) {
        return b->caption();
    }
    if (const auto* b = dynamic_cast<const settingsui::PageButton*>(&c)) {
        return b->caption();
    }
    if (const auto* l = dynamic_cast<const ui::Label*>(&c)) {
        return l->caption();
    }
    return "control " + std::to_string(index);
}

// The controls a finger works.
bool touched(const ui::Control& c) {
    return dynamic_cast<const ui::CheckBox*>(&c) || dynamic_cast<const ui::OptionButton*>(&c) ||
           dynamic_cast<const settingsui::PageButton*>(&c) || dynamic_cast<const ui::ComboBox*>(&c) ||
           dynamic_cast<const ui::ListBox*>(&c) || dynamic_cast<const ui::ListView*>(&c) ||
           dynamic_cast<const ui::TextBox*>(&c) || dynamic_cast<const ui::Slider*>(&c) ||
           dynamic_cast<const ui::DateTimePicker*>(&c) || dynamic_cast<const ui::TabStrip*>(&c);
}

struct LookCheck {
    std::string screen;
    std::string size;
    int floor;           // the least a target may measure
    std::string folder;  // the program folder, which differs from run to run
    std::vector<Finding> found;

    void fault(std::string text, std::string what) {
        for (size_t at; !folder.empty() && (at = text.find(folder)) != std::string::npos;) {
            text.replace(at, folder.size(), "<folder>");
        }
        found.push_back({{screen, size, std::move(text)}, std::move(what)});
    }
    void target(const std::string& name, ui::Rect r) {
        if (r.width < floor || r.height < floor) {
            fault(name, "a target of " + std::to_string(r.width) + "x" + std::to_string(r.height) +
                            ", less than " + std::to_string(floor));
        }
    }

    void controls(const ui::Form& form) {
        const auto& all = form.controls();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->shown()) {
                control(form, *all[i], i);
            }
        }
    }

    void control(const ui::Form& form, const ui::Control& c, size_t index) {
        const std::string name = nameOf(c, index);
        if (const auto cut = c.cutText()) {
            fault(*cut, "text cut in \"" + name + "\"");
        }
        if (touched(c)) {
            target(name, c.rect());
        }
        const ui::Rect r = c.rect();
        if (!(c.visibleRect() == r) || r.x < 0 || r.y < 0 || r.right() > form.width() ||
            r.bottom() > form.height()) {
            fault(name, "cut by the edge of its page or frame");
        }
        const auto* label = dynamic_cast<const ui::Label*>(&c);
        if (label != nullptr && !label->caption().empty() &&
            label->font().pixelSize() < ui::look::font().pixelSize()) {
            fault(name, "text of " + std::to_string(label->font().pixelSize()) + " px, less than " +
                            std::to_string(ui::look::font().pixelSize()));
        }
        if (const auto* list = dynamic_cast<const ui::ListBox*>(&c)) {
            target(name + " rows", {0, 0, list->width(), list->rowHeight()});
        }
        if (const auto* strip = dynamic_cast<const ui::TabStrip*>(&c)) {
            for (int t = 1; t <= strip->tabCount(); ++t) {
                target(strip->tabCaption(t), strip->tabRect(t));
            }
        }
        if (const auto* combo = dynamic_cast<const ui::ComboBox*>(&c); combo && combo->droppedDown()) {
            target(name, combo->boxRect());
            target(name + " list rows", {0, 0, combo->listRect().width, combo->listRowHeight()});
            const ui::Rect list = combo->listRect();
            if (list.y < 0 || list.bottom() > form.height() ||
                (list.height - 2) % combo->listRowHeight() != 0) {
                fault(name + " list", "the open list's last row is cut");
            }
        }
    }

    void overlay(const ui::Overlay& box) {
        for (const ui::Overlay::Part& p : box.parts()) {
            if (!p.fits) {
                fault(p.text, "text cut in the box");
            }
            if (p.touch) {
                target(p.text.empty() ? "a key without text" : p.text, p.box);
            }
        }
    }

    // Light grey or white over a fifth of `area`: a desktop dialog's face
    // or a white list, dazzling at night.
    void surface(const ui::Image& screen, ui::Rect area) {
        long light = 0;
        for (int y = area.y; y < area.bottom(); ++y) {
            for (int x = area.x; x < area.right(); ++x) {
                const ui::Color c = screen.pixel(x, y);
                const int lo = std::min({c.red(), c.green(), c.blue()});
                const int hi = std::max({c.red(), c.green(), c.blue()});
                light += lo >= 180 && hi - lo <= 30 ? 1 : 0;
            }
        }
        if (light * 5 > long(area.width) * area.height) {
            fault("light grey", std::to_string(light * 100 / (long(area.width) * area.height)) +
                                    "% of the screen is light grey or white");
        }
    }
};

// The settings screen with the program's own boxes drawn on the screen.
struct LookRig {
    explicit LookRig(ui::Size screen) : pages(screen), rig(pages.rig) {
        std::filesystem::create_directories(deep);
        rig.set("main", "MediaDir", rig.f.folder.path().string());
        for (const char* name :
             {"Podcasts", "A folder whose name alone is longer than the picker is wide at 800 by 480"}) {
            std::filesystem::create_directories(deep / name);
        }
        rig.f.folder.write("navit", "#!/bin/sh\n");
        std::filesystem::permissions(rig.f.folder.path() / "navit", std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }

    void keep(const std::string& name) { testsupport::keepScreenshot(rig.f.desktop, rig.sized(name)); }

    // Checks the box that `open` brings up, pictures it and leaves it.
    void whileUp(LookCheck& check, const std::string& picture, const std::function<void()>& open) {
        bool shown = false;
        rig.f.loop.post([&] {
            ui::Overlay* box = rig.f.desktop.topOverlay();
            if (box == nullptr) {
                return;
            }
            shown = true;
            check.overlay(*box);
            check.surface(rig.f.desktop.screenImage(), box->rect());
            keep(picture);
            rig.f.desktop.keyDown(ui::vk::Escape, 0);
        });
        open();
        EXPECT_TRUE(shown) << picture;
    }

    pagestest::AllPages pages;
    testsupport::SettingsHostRig& rig;
    // A path longer than the picker is wide at 800x480.
    std::filesystem::path deep = rig.f.folder.path() / "Media" / "Music collection of the whole family" /
                                 "Albums of the road trips we took in the summer of 2026";
    testsupport::SavedEnv home{"HOME", deep.c_str()};
    ui::CanvasMessageBox box{rig.f.desktop, "Drivolantix"};
    ui::ScopedMessageBoxService boxInstalled{box};
    ui::CanvasDialogs drawn{rig.f.desktop};
    ui::ScopedDialogService drawnInstalled{drawn};
};

TEST(SettingsLook, EveryScreenReadsWholeAndTakesAFingerAtBothSizes) {
    enum class Kind { Tab, Box, DropDown };
    struct Screen {
        const char* name;  // as the pictures and the known faults call it
        Kind kind;
        int tab;
        std::function<void(LookRig&)> open = {};           // a box: what brings it up
        std::function<ui::ComboBox&(LookRig&)> list = {};  // a drop-down: which one opens
    };
    const Screen screens[] = {
        {"directories", Kind::Tab, 1, {}},
        {"remote", Kind::Tab, tab::kRemote, {}},
        {"keyboard", Kind::Tab, tab::kKeyboard, {}},
        {"appearance", Kind::Tab, tab::kAppearance, {}},
        {"externalapps", Kind::Tab, tab::kExternalApps, {}},
        {"sync", Kind::Tab, tab::kSync, {}},
        {"actions", Kind::Tab, tab::kActions, {}},
        {"debug", Kind::Tab, tab::kDebug, {}},
        {"gps", Kind::Tab, tab::kGPS, {}},
        {"fmxm", Kind::Tab, tab::kRadio, {}},
        {"visuals", Kind::Tab, tab::kVisuals, {}},
        {"message", Kind::Box, 1, [](LookRig& h) { widgetdriver::tap(h.rig.open().chkDBManualUpdate); }},
        {"input", Kind::Box, 1,
         [](LookRig&) { ui::InputBox("Type in a new file extension.  Example: MP3"); }},
        {"folder", Kind::Box, 1, [](LookRig& h) { widgetdriver::tap(h.rig.open().btnMediaDir); }},
        {"file", Kind::Box, tab::kExternalApps,
         [](LookRig& h) {
             ui::dialogs().pickFile("Application Files (*.exe)|*.exe|All Files (*.*)|*.*",
                                    h.rig.f.folder.path().string(), "Browse to application executable...");
         }},
        {"dropdown-cd",
         Kind::DropDown,
         1,
         {},
         [](LookRig& h) -> ui::ComboBox& { return h.rig.open().cboCDDrive; }},
        {"dropdown-fmxm",
         Kind::DropDown,
         tab::kRadio,
         {},
         [](LookRig& h) -> ui::ComboBox& {
             return dynamic_cast<radio::settingsFMXM&>(*h.rig.open().currentPage()).cmbFreqIncr;
         }},
    };
    std::set<Fault> seen;
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        LookRig h(screen);
        settingsui::settings& host = h.rig.open();
        // One tick of the status timer fills the folder and status texts.
        h.rig.f.loop.advance(std::chrono::milliseconds(100));
        for (const Screen& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " " + sizeName(screen));
            LookCheck check{
                s.name, sizeName(screen), ui::look::rowHeight(), h.rig.f.folder.path().string(), {}};
            shell::SettingsPage* page = h.rig.showTab(s.tab);
            ui::Form& form = page != nullptr ? static_cast<ui::Form&>(*page) : host;
            const ui::Rect area = page != nullptr ? host.TabStrip1.clientRect() : host.rect();
            switch (s.kind) {
                case Kind::Tab:
                    // Tab 1 holds the host's own controls around the pages too.
                    check.controls(form);
                    check.surface(h.rig.f.desktop.screenImage(), area);
                    h.keep(std::string("settings-") + s.name + "-");
                    break;
                case Kind::Box:
                    h.whileUp(check, std::string("settings-") + s.name + "-", [&] { s.open(h); });
                    break;
                case Kind::DropDown: {
                    ui::ComboBox& combo = s.list(h);
                    combo.setDroppedDown(true);
                    const auto& all = form.controls();
                    check.control(form, combo,
                                  size_t(std::find(all.begin(), all.end(), &combo) - all.begin()));
                    check.surface(h.rig.f.desktop.screenImage(), area);
                    h.keep(std::string("settings-") + s.name + "-");
                    combo.setDroppedDown(false);
                    break;
                }
            }
            for (const Finding& f : check.found) {
                if (knownFaults().count(f.key) != 0) {
                    seen.insert(f.key);
                    continue;
                }
                ADD_FAILURE() << entry(f.key) << "  // " << f.what;
            }
        }
        h.rig.showTab(1);
    }
    for (const Fault& known : knownFaults()) {
        EXPECT_TRUE(seen.count(known) != 0)
            << entry(known) << " no longer fails: take it off look_known_faults.inc";
    }
}

}  // namespace
