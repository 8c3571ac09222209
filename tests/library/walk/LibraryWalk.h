#pragma once

// The harness of the library's walks on the real front end under a virtual
// X server. The front end runs as a child of the test; a probe in it writes
// what the library shows (heading, both lists and where they sit, the
// keyboard's keys, the bar's buttons, the menu) to a file in the program
// folder whenever it changes, one "name=value" a line; the walk reads it
// back, and touches and keys go through the X server (XTest).
//   front, busy, db              the screen in front, IsBusy, DBStatus
//   painted                      1 when no change waits to be painted
//   heading, mode, osk, typed    the heading, Mode, the keyboard and its text
//   status, clockbar             the save's last word, the clock strip
//   list=, list2=                x y w h rowHeight firstRow visibleRows
//   menu=                        shown top height, then the bar's top
//   row=text<TAB>tag, row2=...   the rows of the two lists
//   key=caption<TAB>x y          the keyboard's keys while it is up
//   btn=name<TAB>x y w h shown   the bar's, the menu's and the editor's buttons
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/formnames.h"
#include "core/settings.h"
#include "library/browser/playlists.h"
#include "platform/event/Timer.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Image.h"
#include "support/ProgramRig.h"

// X11 last: its headers define macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace librarywalk {

namespace fs = std::filesystem;

inline constexpr const char* kStateFile = "walk-state.txt";

using testsupport::writeWhole;

// --- In the child ---

// The middle of each key of the part of an on-screen keyboard that is on
// screen, in screen pixels of a form at `form`, by key index.
inline std::map<int, std::pair<int, int>> keyMiddles(const controls::UCOSK& keyboard, const ui::Rect& form) {
    const ui::Rect at = keyboard.rect();
    const ui::Rect seen = keyboard.visibleRect();
    struct Box {
        long x = 0, y = 0, n = 0;
    };
    std::map<int, Box> boxes;
    for (int y = seen.y - at.y; y < seen.y - at.y + seen.height; y += 2) {
        for (int x = seen.x - at.x; x < seen.x - at.x + seen.width; x += 2) {
            const int k = keyboard.keyAt({x, y});
            if (k >= 0) {
                Box& b = boxes[k];
                b.x += x;
                b.y += y;
                ++b.n;
            }
        }
    }
    std::map<int, std::pair<int, int>> middles;
    for (const auto& [k, b] : boxes) {
        middles[k] = {form.x + at.x + int(b.x / b.n), form.y + at.y + int(b.y / b.n)};
    }
    return middles;
}

// Writes the state every 50 ms when it changed; `extra` adds lines of its own.
class Probe {
public:
    using Extra = std::function<void(std::ostream&)>;

    Probe(event::EventLoop& loop, fs::path file, Extra extra = {})
        : timer_(loop, [this] { tick(); }), file_(std::move(file)), extra_(std::move(extra)) {
        timer_.setInterval(50);
        timer_.setEnabled(true);
    }

private:
    void tick() {
        const core::Settings& s = core::settings();
        std::ostringstream o;
        o << "front=" << s.CurrentForm << "\nbusy=" << s.IsBusy << "\ndb=" << s.DBStatus << "\n";
        o << "painted=" << !ui::desktop()->repaintPending() << "\n";
        if (auto* lib = dynamic_cast<library::playlists*>(ui::forms().find(core::form::kLibrary))) {
            library(o, *lib);
        }
        if (extra_) {
            extra_(o);
        }
        if (o.str() != last_) {
            last_ = o.str();
            writeWhole(file_, last_);
        }
    }

    void library(std::ostream& o, library::playlists& lib) {
        const ui::Rect form = lib.rect();
        o << "heading=" << lib.lblCurrentFolderStatus.caption() << "\nmode=" << lib.Mode
          << "\nosk=" << lib.OSKVisible << "\ntyped=" << lib.UCKeyboard.UserText()
          << "\nstatus=" << lib.SaveStatus << "\nclockbar=" << lib.ClockBar.caption() << "\n";
        place(o, "list", lib.UCListBox, form);
        place(o, "list2", lib.UCListBox2, form);
        o << "menu=" << lib.Frame3.shown() << " " << lib.Frame3.top() << " " << lib.Frame3.height() << " "
          << lib.Frame2.top() << "\n";
        rows(o, "row", lib.UCListBox);
        rows(o, "row2", lib.UCListBox2);
        if (lib.OSKVisible && lib.UCKeyboard.shown()) {
            keys(o, lib, form);
        }
        const std::pair<const char*, const ui::Control*> buttons[] = {
            {"Image7", &lib.Image7}, {"imgHome", &lib.imgHome}, {"Image19", &lib.Image19},
            {"imjAdd", &lib.imjAdd}, {"imjSave", &lib.imjSave}, {"imjRemove", &lib.imjRemove},
        };
        for (const auto& [name, c] : buttons) {
            const ui::Rect r = c->visibleRect();
            o << "btn=" << name << "\t" << form.x + r.x << " " << form.y + r.y << " " << r.width << " "
              << r.height << " " << c->shown() << "\n";
        }
    }

    static void place(std::ostream& o, const char* name, const controls::UCListBox& list,
                      const ui::Rect& form) {
        const ui::Rect r = list.rect();
        o << name << "=" << form.x + r.x << " " << form.y + r.y << " " << r.width << " " << r.height << " "
          << list.rowHeight() << " " << list.pStartItem << " " << list.pMaxVisible << "\n";
    }

    static void rows(std::ostream& o, const char* name, const controls::UCListBox& list) {
        for (int32_t i = 0; i < list.ilistCount; ++i) {
            o << name << "=" << list.GetArtistListusercontrol(i) << list.GetTitleListusercontrol(i) << "\t"
              << list.GetFileNameListusercontrol(i) << "\n";
        }
    }

    // Each key's caption (which the shift key changes) and the middle of
    // the part of it on screen; the middles are worked out again only when
    // the keyboard has moved.
    void keys(std::ostream& o, library::playlists& lib, const ui::Rect& form) {
        const ui::Rect at = lib.UCKeyboard.rect();
        const ui::Rect seen = lib.UCKeyboard.visibleRect();
        if (at != keysAt_ || seen != keysSeen_) {
            keysAt_ = at;
            keysSeen_ = seen;
            middles_ = keyMiddles(lib.UCKeyboard, form);
        }
        for (const auto& [k, xy] : middles_) {
            o << "key=" << lib.UCKeyboard.keyCaption(k) << "\t" << xy.first << " " << xy.second << "\n";
        }
    }

    event::Timer timer_;
    fs::path file_;
    Extra extra_;
    std::string last_;
    ui::Rect keysAt_, keysSeen_;
    std::map<int, std::pair<int, int>> middles_;
};

// --- In the walk: one reading of the file ---

struct ListPlace {
    int x = 0, y = 0, w = 0, h = 0, rowHeight = 0, start = 0, visibleRows = 0;
};

using Button = testsupport::ControlPlace;

struct Shown {
    std::map<std::string, std::string> field;
    std::vector<std::string> rows, rows2;  // "first text\ttag"
    std::vector<std::pair<std::string, std::pair<int, int>>> keys;
    std::map<std::string, Button> buttons;
    ListPlace list, list2;

    const std::string& operator[](const std::string& name) const {
        static const std::string none;
        auto it = field.find(name);
        return it == field.end() ? none : it->second;
    }
    bool library(const std::string& heading) const {
        return (*this)["front"] == core::form::kLibrary && (*this)["busy"] == "0" &&
               (*this)["heading"] == heading;
    }
    // The row whose first text is that, or -1.
    int row(const std::string& text) const { return find(rows, text); }
    int row2(const std::string& text) const { return find(rows2, text); }
    std::vector<std::string> texts() const { return firstTexts(rows); }
    std::vector<std::string> texts2() const { return firstTexts(rows2); }
    bool hasKey(const std::string& caption) const {
        for (const auto& k : keys) {
            if (k.first == caption) {
                return true;
            }
        }
        return false;
    }
    std::optional<Button> button(const std::string& name) const {
        auto it = buttons.find(name);
        return it == buttons.end() ? std::nullopt : std::optional<Button>(it->second);
    }
    // The menu shows and rests with its lower edge on the bar's upper edge
    // or above it.
    bool menuOpen() const {
        int shown = 0, top = 0, height = 0, barTop = 0;
        std::istringstream((*this)["menu"]) >> shown >> top >> height >> barTop;
        return shown == 1 && height > 0 && top + height <= barTop;
    }
    std::string dump() const {
        std::string out;
        for (const auto& [k, v] : field) {
            out += k + "=" + v + "\n";
        }
        for (const auto& r : rows) {
            out += "row " + r + "\n";
        }
        for (const auto& r : rows2) {
            out += "row2 " + r + "\n";
        }
        return out;
    }

private:
    static int find(const std::vector<std::string>& in, const std::string& text) {
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i].substr(0, in[i].find('\t')) == text) {
                return int(i);
            }
        }
        return -1;
    }
    static std::vector<std::string> firstTexts(const std::vector<std::string>& in) {
        std::vector<std::string> out;
        for (const auto& r : in) {
            out.push_back(r.substr(0, r.find('\t')));
        }
        return out;
    }
};

inline Shown read(const fs::path& file) {
    Shown s;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        const size_t tab = value.find('\t');
        if (name == "row") {
            s.rows.push_back(value);
        } else if (name == "row2") {
            s.rows2.push_back(value);
        } else if (name == "key") {
            int x = 0, y = 0;
            std::istringstream(value.substr(tab + 1)) >> x >> y;
            s.keys.push_back({value.substr(0, tab), {x, y}});
        } else if (name == "btn") {
            Button b;
            int shown = 0;
            std::istringstream(value.substr(tab + 1)) >> b.x >> b.y >> b.w >> b.h >> shown;
            b.shown = shown != 0;
            s.buttons[value.substr(0, tab)] = b;
        } else {
            s.field[name] = value;
            if (name == "list" || name == "list2") {
                ListPlace& l = name == "list" ? s.list : s.list2;
                std::istringstream(value) >> l.x >> l.y >> l.w >> l.h >> l.rowHeight >> l.start >>
                    l.visibleRows;
            }
        }
    }
    return s;
}

// The tiles of the shipped skin's main menu at 800 x 480, in icon order.
inline constexpr int kTiles[][4] = {{20, 48, 250, 396},  {270, 48, 170, 198},  {440, 48, 170, 198},
                                    {610, 48, 170, 198}, {270, 246, 170, 198}, {440, 246, 170, 198},
                                    {610, 246, 170, 198}};
inline constexpr int kMusicTile = 1;
inline constexpr int kLibraryTile = 2;
inline constexpr int kAppsTile = 6;

// The walk: touches and keys through the X server, and what is shown.
class Walk : public testsupport::ScreenDriver {
public:
    Walk(fs::path stateFile, const std::string& display)
        : ScreenDriver(display), stateFile_(std::move(stateFile)) {}

    Shown now() const { return read(stateFile_); }
    // Reads what is shown until `done` holds or the time is up; the last reading.
    Shown until(const std::function<bool(const Shown&)>& done,
                std::chrono::seconds bound = std::chrono::seconds(20)) const {
        return testsupport::readUntil<Shown>([this] { return now(); }, done, bound);
    }
    bool waitFor(const std::function<bool()>& done,
                 std::chrono::seconds bound = std::chrono::seconds(20)) const {
        return testsupport::waitUntil(done, bound);
    }
    Shown library(const std::string& heading) const {
        return until([&](const Shown& s) { return s.library(heading); });
    }
    Shown mainMenu() const {
        return until([](const Shown& s) { return s["front"] == core::form::kMainMenu && s["busy"] == "0"; },
                     std::chrono::seconds(60));
    }
    // The screen once what the probe reported is painted: the probe may see
    // a change before the screen shows it.
    ui::Image paintedScreen() const {
        until([](const Shown& s) { return s["painted"] == "1"; });
        return screen();
    }
    void keepScreen(const fs::path& dir, const std::string& name) const { keep(paintedScreen(), dir, name); }

    using ScreenDriver::touch;
    void touchTile(int icon) {
        const auto& t = kTiles[icon - 1];
        touch(t[0] + t[2] / 2, t[1] + t[3] / 2);
    }
    // Touches the row with that first text; false when it is not on screen.
    bool touchRow(const Shown& s, const std::string& text) { return touchIn(s.list, s.row(text)); }
    bool touchRow2(const Shown& s, const std::string& text) { return touchIn(s.list2, s.row2(text)); }
    // Touches the key with that caption; false when it is not shown.
    bool touchKey(const Shown& s, const std::string& caption) {
        for (const auto& [text, at] : s.keys) {
            if (text == caption) {
                touch(at.first, at.second);
                return true;
            }
        }
        return false;
    }
    // Touches the middle of a button; false when it is not shown.
    bool touchButton(const Shown& s, const std::string& name) { return touch(s.button(name)); }

private:
    bool touchIn(const ListPlace& l, int row) {
        if (row < l.start || row >= l.start + l.visibleRows || l.rowHeight <= 0) {
            return false;
        }
        touch(l.x + l.w / 3, l.y + (row - l.start) * l.rowHeight + l.rowHeight / 2);
        return true;
    }

    fs::path stateFile_;
};

}  // namespace librarywalk
