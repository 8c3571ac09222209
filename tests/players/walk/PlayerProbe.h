/*
 * Two halves meet in one text file. In the child, a timer on the front end's event loop gathers
 * the state of the registered forms into a single text and writes it out when it differs from the
 * last one. In the walk, `read` parses that text into a `Shown`, and `readUntil` repeats the
 * reading until a condition on it holds. The names and the order of the numbers in a line are the
 * contract between the halves, so a change to what `Probe` writes needs the same change in `read`
 * or in the `Shown` method that uses it.
 */
#pragma once

// What the front end shows, for a walk that drives it from outside: the
// child writes the player's and the library's state to a file in the
// program folder whenever it changes, one "name=value" a line; the walk
// reads it back.
//   front, busy, db                   the screen in front, IsBusy, DBStatus
//   menu.sel                          the main menu's selected icon
//   heading, list, sel, row=...       the library's heading, list geometry,
//                                     selected row, rows
//   p.*, plist                        the player's fields, labels, list geometry
//   xm.*                              the XM control's power, channel list, channel
//   prow=artist<TAB>title<TAB>file    the player's rows
//   btn=name<TAB>x y w h shown        where the player's buttons sit on screen
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/volume.h"
#include "library/browser/playlists.h"
#include "platform/event/Timer.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "players/audio/playmp3.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/XMControlForm.h"
#include "shell/startup/startup.h"
#include "support/ProgramRig.h"

namespace walkprobe {

namespace fs = std::filesystem;

// Relative to the program folder: the child resolves it through core::appFile, while the walk
// hands `read` the path itself.
inline constexpr const char* kStateFile = "walk-state.txt";

// The screens the shipped program brings, as its main() makes them.
inline shell::ScreenFactories shippedScreens() {
    // Each factory asks for ui::desktop() only when it is called, so this list can be built before
    // there is a desktop.
    return {
        {core::form::kLibrary, [] { return std::make_unique<library::playlists>(ui::desktop()->loop()); }},
        {core::form::kAudioPlayer, [] { return std::make_unique<players::playmp3>(ui::desktop()->loop()); }},
    };
}

using testsupport::writeWhole;

// In the child: writes the state every 50 ms when it changed.
class Probe {
public:
    // The callback holds `this`, so a probe has to stay at its address while the timer runs. The
    // timer is enabled in the body, when `last_` exists too.
    explicit Probe(event::EventLoop& loop) : timer_(loop, [this] { tick(); }) {
        timer_.setInterval(50);
        timer_.setEnabled(true);
    }

private:
    // Forms are looked up afresh on every tick and no pointer is kept, so a screen may come and go
    // between ticks. One that is not found, or is of another type, just leaves its lines out, and
    // the walk then reads those fields as empty.
    void tick() {
        const core::Settings& s = core::settings();
        std::ostringstream o;
        // The stream has no boolalpha, so a bool goes out as 1 or 0, the texts that the walk's
        // conditions compare with.
        o << "front=" << s.CurrentForm << "\nbusy=" << s.IsBusy << "\ndb=" << s.DBStatus << "\n";
        if (auto* menu = dynamic_cast<shell::drivolantix*>(ui::forms().find(core::form::kMainMenu))) {
            o << "menu.sel=" << menu->CurrentSelectID << "\n";
        }
        if (auto* lib = dynamic_cast<library::playlists*>(ui::forms().find(core::form::kLibrary))) {
            const ui::Rect form = lib->rect();
            const ui::Rect list = lib->UCListBox.rect();
            // The form's origin is added to turn the list's place into a screen position: a list
            // at x 40 in a form at x 10 goes out as 50. The seven numbers are x, y, width, height,
            // row height, first item and visible rows, in the order `read` takes them.
            o << "heading=" << lib->lblCurrentFolderStatus.caption() << "\nlist=" << form.x + list.x << " "
              << form.y + list.y << " " << list.width << " " << list.height << " "
              << lib->UCListBox.rowHeight() << " " << lib->UCListBox.pStartItem << " "
              << lib->UCListBox.pMaxVisible << "\nsel=" << lib->UCListBox.selectedItem() << "\n";
            for (int32_t i = 0; i < lib->UCListBox.ilistCount; ++i) {
                // Artist and title run together without a separator, so what stands before the tab
                // is the whole text that `Shown::row` compares. The player's rows below do put a
                // tab between the two.
                o << "row=" << lib->UCListBox.GetArtistListusercontrol(i)
                  << lib->UCListBox.GetTitleListusercontrol(i) << "\t"
                  << lib->UCListBox.GetFileNameListusercontrol(i) << "\n";
            }
        }
        if (auto* p = dynamic_cast<players::playmp3*>(ui::forms().find(core::form::kAudioPlayer))) {
            player(o, *p);
        }
        if (auto* xm = dynamic_cast<shell::XMControlForm*>(ui::forms().find(core::form::kXMControl))) {
            o << "xm.power=" << xm->powerOn << "\nxm.list=" << xm->hasChannelList
              << "\nxm.channel=" << xm->xmChannel << "\n";
        }
        // `last_` starts empty and the text has at least the "front=" line, so the first tick
        // writes in any case.
        if (o.str() != last_) {
            last_ = o.str();
            writeWhole(core::appFile(kStateFile), last_);
        }
    }

    static void player(std::ostringstream& o, players::playmp3& p) {
        core::cVolume& v = p.volu();
        // Position and length are cut to whole numbers, 12.9 to 12, so a running track does not
        // change the text through its position on every tick. "p.file" is the file of row
        // `ilistSel`, whereas "p.selected" is what the list box itself reports.
        o << "p.loaded=" << p.FormIsLoadedCompletely << "\np.media=" << p.MediaType
          << "\np.mode=" << p.currentMode << "\np.sel=" << p.ilistSel << "\np.track=" << p.TrackNo
          << "\np.current=" << p.UCListBox.CurrentSong << "\np.selected=" << p.UCListBox.selectedItem()
          << "\np.file=" << p.UCListBox.GetFileNameListusercontrol(p.ilistSel) << "\np.pause=" << p.pause
          << "\np.pos=" << int(p.dTrackPos) << "\np.len=" << int(p.dTracklen) << "\np.shuffle=" << p.bShuffle
          << "\np.shuffleShown=" << p.lblShuffle.visible() << "\np.title=" << p.lbPlayListTitle.caption()
          << "\np.scroll=" << p.UCST.Text() << "\np.artist=" << p.artistlabel.caption()
          << "\np.time=" << p.TrackTimeLabel.caption() << "\np.vol=" << p.Vol.caption()
          << "\np.volShown=" << p.Vol.visible() << "\np.clock=" << p.Label1.caption()
          << "\np.level=" << v.VolumeLevel() << "\np.mute=" << v.VolumeMute()
          << "\np.muted=" << p.softMute.IsMuted << "\np.fading=" << p.softMute.MuteFading
          << "\np.held=" << p.heldTouch.HeldButton << "\np.upper=" << p.frmUpperBar.visible()
          << "\np.vis=" << p.VisMode << "\np.visOn=" << p.VisIsOnscreen << "\np.sliding=" << p.PopUpSliding
          << "\np.press=" << p.ModePressRunning << "\np.cover=" << p.imgCoverArt.visible()
          << "\np.bitrate=" << p.lblBitRate.caption() << "\np.freq=" << p.Freq << "\n";
        const ui::Rect form = p.rect();
        const ui::Rect list = p.UCListBox.rect();
        o << "plist=" << form.x + list.x << " " << form.y + list.y << " " << list.width << " " << list.height
          << " " << p.UCListBox.rowHeight() << " " << p.UCListBox.pStartItem << " " << p.UCListBox.pMaxVisible
          << "\n";
        place(o, "upperbar", p.frmUpperBar);
        place(o, "bottombar", p.frmBottomBar);
        for (int32_t i = 0; i < p.UCListBox.ilistCount; ++i) {
            o << "prow=" << p.UCListBox.GetArtistListusercontrol(i) << "\t"
              << p.UCListBox.GetTitleListusercontrol(i) << "\t" << p.UCListBox.GetFileNameListusercontrol(i)
              << "\n";
        }
        // The strings are the keys for `Shown::button`; a button missing from this table cannot be
        // found by the walk.
        const std::pair<const char*, const ui::Control*> buttons[] = {
            {"TSRunOkBtn", &p.TSRunOkBtn},
            {"TSPauseBtn", &p.TSPauseBtn},
            {"TSRewindBtn", &p.TSRewindBtn},
            {"TSFastForwardBtn", &p.TSFastForwardBtn},
            {"TSVolUpBtn", &p.TSVolUpBtn},
            {"TSVolDownBtn", &p.TSVolDownBtn},
            {"TSPopUpMenuBtn", &p.TSPopUpMenuBtn},
            {"TSRadio2MP3Btn", &p.TSRadio2MP3Btn},
            {"TSshuffleBtn", &p.TSshuffleBtn},
            {"TSAddFavBtn", &p.TSAddFavBtn},
            {"TSVisBtn", &p.TSVisBtn},
            {"TSswmpBtn", &p.TSswmpBtn},
            {"TSdoQuitBtn", &p.TSdoQuitBtn},
            {"TSextAppBtn", &p.TSextAppBtn},
            {"TSGPSbtn", &p.TSGPSbtn},
            {"TrackTimeLabel", &p.TrackTimeLabel},
        };
        for (const auto& [name, c] : buttons) {
            // Hidden buttons are written too, with 0 as the last number.
            const ui::Rect r = c->visibleRect();
            o << "btn=" << name << "\t" << form.x + r.x << " " << form.y + r.y << " " << r.width << " "
              << r.height << " " << c->shown() << "\n";
        }
    }

    // Written without the form's origin, unlike "plist" and "btn": `popUpOpen` compares the two
    // bars only with each other. Don't use these numbers as screen positions.
    static void place(std::ostringstream& o, const char* name, const ui::Control& c) {
        const ui::Rect r = c.rect();
        o << name << "=" << r.x << " " << r.y << " " << r.width << " " << r.height << "\n";
    }

    event::Timer timer_;
    std::string last_;
};

// --- In the walk: one reading of the file ---

using Button = testsupport::ControlPlace;

// One reading, detached from the file: it does not change when the child writes again. Without a
// "list" line the geometry stays at zero; the player's "plist" is kept only as text in `field`.
struct Shown {
    std::map<std::string, std::string> field;
    std::vector<std::string> rows;   // the library's: "first text\ttag"
    std::vector<std::string> prows;  // the player's: "artist\ttitle\tfile"
    std::map<std::string, Button> buttons;
    int listX = 0, listY = 0, listW = 0, listH = 0, rowHeight = 0, start = 0, visibleRows = 0;

    // A missing name gives a shared empty string and adds nothing to the map, so missing and empty
    // look the same. The reference to a found value lives only as long as this reading.
    const std::string& operator[](const std::string& name) const {
        static const std::string none;
        auto it = field.find(name);
        return it == field.end() ? none : it->second;
    }
    // Being found does not mean being on screen; check `shown` before touching the place.
    std::optional<Button> button(const std::string& name) const {
        auto it = buttons.find(name);
        return it == buttons.end() ? std::nullopt : std::optional<Button>(it->second);
    }
    bool library(const std::string& heading) const {
        // The heading must match exactly, trailing spaces included. An empty reading fails, as its
        // "busy" is "" and not "0".
        return (*this)["front"] == core::form::kLibrary && (*this)["busy"] == "0" &&
               (*this)["heading"] == heading;
    }
    bool playerReady() const {
        return (*this)["front"] == core::form::kAudioPlayer && (*this)["busy"] == "0" &&
               (*this)["p.loaded"] == "1";
    }
    // The pop-up bar shows and rests on the bottom bar.
    bool popUpOpen() const {
        // The zeros stand when a bar's line is missing, and `uh > 0` then says no. One pixel of
        // overlap is allowed: with the bottom bar at y 400, an upper bar 100 high counts as open
        // at y 301 (401 <= 401) but not at 302.
        int ux = 0, uy = 0, uw = 0, uh = 0, bx = 0, by = 0, bw = 0, bh = 0;
        std::istringstream((*this)["upperbar"]) >> ux >> uy >> uw >> uh;
        std::istringstream((*this)["bottombar"]) >> bx >> by >> bw >> bh;
        return (*this)["p.upper"] == "1" && uh > 0 && uy + uh <= by + 1;
    }
    // The library row whose first text is that, or -1.
    int row(const std::string& text) const {
        // The index counts from the start of the list, not from the first visible row. With equal
        // texts the first row wins.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].substr(0, rows[i].find('\t')) == text) {
                return int(i);
            }
        }
        return -1;
    }
    std::string dump() const {
        std::string out;
        for (const auto& [k, v] : field) {
            out += k + "=" + v + "\n";
        }
        for (const auto& r : rows) {
            out += "row " + r + "\n";
        }
        for (const auto& r : prows) {
            out += "prow " + r + "\n";
        }
        for (const auto& [name, b] : buttons) {
            out += "button " + name + " " + std::to_string(b.x) + " " + std::to_string(b.y) + " " +
                   std::to_string(b.w) + " " + std::to_string(b.h) + (b.shown ? " shown" : " hidden") + "\n";
        }
        return out;
    }
};

// A file that is not there yet gives an empty `Shown` and no error, so the walk may start reading
// before the child's first write.
inline Shown read(const fs::path& file) {
    Shown s;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Split at the first '=', so a value, such as a file path, may hold more of them.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        if (name == "row") {
            s.rows.push_back(value);
        } else if (name == "prow") {
            s.prows.push_back(value);
        } else if (name == "btn") {
            Button b;
            int shown = 0;
            // "TSPauseBtn<TAB>100 400 60 50 1" gives the name before the tab, then x 100, y 400, w
            // 60, h 50 and shown.
            std::istringstream(value.substr(value.find('\t') + 1)) >> b.x >> b.y >> b.w >> b.h >> shown;
            b.shown = shown != 0;
            s.buttons[value.substr(0, value.find('\t'))] = b;
        } else {
            // A name that comes twice keeps its last value, whereas rows add up in file order.
            s.field[name] = value;
            if (name == "list") {
                std::istringstream(value) >> s.listX >> s.listY >> s.listW >> s.listH >> s.rowHeight >>
                    s.start >> s.visibleRows;
            }
        }
    }
    return s;
}

// Readings of the state file until `done` holds or `bound` has passed (each
// also handed to `seen`); the last reading.
inline Shown readUntil(const fs::path& file, const std::function<bool(const Shown&)>& done,
                       std::chrono::milliseconds bound,
                       const std::function<void(const Shown&)>& seen = nullptr) {
    // Running out of time is not reported as such: the caller has to test the returned reading
    // again.
    return testsupport::readUntil<Shown>([&] { return read(file); }, done, bound, seen);
}

}  // namespace walkprobe
