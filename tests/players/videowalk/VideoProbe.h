#pragma once

// The child's side of the video walks: the screens the shipped program
// brings, the video player's DVD control heard as it raises its events
// (chained after the screen's own handlers), what the video player shows
// as extra lines of the library walk's probe, and a disc taken out of the
// simulated drive when the walk asks for it with a file.
//   v=1                         the video player is loaded
//   v.file, v.listpos, v.dvd    MovieFileName, Listpos, PlayDVD
//   v.playing, v.state, v.pos   the player's file, PlayState, position (s)
//   v.frame                     the player has a frame
//   v.opened                    the files the player opened, in order, "|"
//   v.paused, v.bars, v.hider   Paused, BarsShown, Hider
//   v.held                      HeldButton
//   v.title, v.vol              the info bar's texts
//   d.state, d.isdvd, d.frame   the DVD control's state, IsDVD, a frame
//   d.heard                     its status codes "code:text", "|" (no times)
//   d.time, d.times             the last time text and how many came
//   d.stops                     DVDStop(True) raised
//   d.playAfterEject            Play's result just after "CD_EJECTED"
//   btn=Image3..Image9          where the screen's buttons sit
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/formnames.h"
#include "library/browser/playlists.h"
#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/FormRegistry.h"
#include "players/audio/playmp3.h"
#include "players/video/playmovie.h"
#include "shell/startup/startup.h"

namespace videoprobe {

namespace fs = std::filesystem;

// Its appearance in the program folder takes the disc out.
inline constexpr const char* kEjectFile = "eject-dvd";

// What the front end heard and saw over its run.
struct Heard {
    std::vector<std::string> notices;
    int times = 0;
    std::string lastTime;
    int stops = 0;
    int playAfterEject = -1;
    std::vector<std::string> opened;
};

inline Heard& heard() {
    static Heard h;
    return h;
}

inline players::playmovie* movie() {
    return dynamic_cast<players::playmovie*>(ui::forms().find(core::form::kVideoPlayer));
}

// The video player as the program makes it, its DVD control's events
// heard after the screen's own handlers.
inline std::unique_ptr<players::playmovie> makeMovie() {
    auto screen = std::make_unique<players::playmovie>(ui::desktop()->loop());
    players::playmovie* m = screen.get();
    players::DVD& dvd = m->DVD1;
    dvd.DVDStatusCode = [own = std::move(dvd.DVDStatusCode), m](int16_t code, const std::string& text) {
        if (own) {
            own(code, text);
        }
        Heard& h = heard();
        if (code == players::DVD::kTime) {
            ++h.times;
            h.lastTime = text;
            return;
        }
        h.notices.push_back(std::to_string(code) + ":" + text);
        if (code == players::DVD::kEjected) {
            h.playAfterEject = m->DVD1.Play();
        }
    };
    dvd.DVDStop = [own = std::move(dvd.DVDStop)](bool enabled) {
        if (own) {
            own(enabled);
        }
        heard().stops += enabled ? 1 : 0;
    };
    return screen;
}

inline shell::ScreenFactories shippedScreens() {
    return {
        {core::form::kLibrary, [] { return std::make_unique<library::playlists>(ui::desktop()->loop()); }},
        {core::form::kAudioPlayer, [] { return std::make_unique<players::playmp3>(ui::desktop()->loop()); }},
        {core::form::kVideoPlayer, [] { return makeMovie(); }},
    };
}

inline std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) {
        out += (out.empty() ? "" : "|") + p;
    }
    return out;
}

// The extra lines of the probe.
inline void movieLines(std::ostream& o) {
    Heard& h = heard();
    o << "d.heard=" << joined(h.notices) << "\nd.time=" << h.lastTime << "\nd.times=" << h.times
      << "\nd.stops=" << h.stops << "\nd.playAfterEject=" << h.playAfterEject << "\n";
    players::playmovie* m = movie();
    o << "v=" << (m != nullptr) << "\n";
    if (m == nullptr) {
        o << "v.opened=" << joined(h.opened) << "\n";
        return;
    }
    media::VideoPlayer& p = m->MediaPlayer1.player();
    if (!p.fileName().empty() && (h.opened.empty() || h.opened.back() != p.fileName())) {
        h.opened.push_back(p.fileName());
    }
    char pos[32];
    std::snprintf(pos, sizeof pos, "%.2f", p.currentPosition());
    o << "v.opened=" << joined(h.opened) << "\nv.file=" << m->MovieFileName << "\nv.listpos=" << m->Listpos
      << "\nv.dvd=" << m->PlayDVD << "\nv.playing=" << p.fileName() << "\nv.state=" << p.playState()
      << "\nv.pos=" << pos << "\nv.frame=" << (p.frame() != nullptr) << "\nv.paused=" << m->Paused
      << "\nv.bars=" << m->BarsShown << "\nv.hider=" << m->Hider << "\nv.title=" << m->lbFileTitle.caption()
      << "\nv.vol=" << m->Vol.caption() << "\nv.held=" << m->HeldButton << "\nd.state=" << m->DVD1.state()
      << "\nd.isdvd=" << m->DVD1.isDVD() << "\nd.frame=" << (m->DVD1.inner().frame() != nullptr) << "\n";
    const std::pair<const char*, const ui::Control*> buttons[] = {
        {"Image3", &m->Image3}, {"Image4", &m->Image4}, {"Image5", &m->Image5}, {"Image6", &m->Image6},
        {"Image7", &m->Image7}, {"Image8", &m->Image8}, {"Image9", &m->Image9},
    };
    const ui::Rect form = m->rect();
    for (const auto& [name, c] : buttons) {
        const ui::Rect r = c->visibleRect();
        o << "btn=" << name << "\t" << form.x + r.x << " " << form.y + r.y << " " << r.width << " "
          << r.height << " " << c->shown() << "\n";
    }
}

// Takes the disc out of the simulated drive as the remote's eject does,
// through the DVD control, when the walk leaves the file. The notice the
// player posts is let through at once, so it reaches the control before
// the screen's disc watch can leave.
class EjectOnAsk {
public:
    explicit EjectOnAsk(event::EventLoop& loop) : loop_(loop), timer_(loop, [this] { look(); }) {
        timer_.setInterval(50);
        timer_.setEnabled(true);
    }

private:
    void look() {
        std::error_code ec;
        const fs::path ask = core::appFile(kEjectFile);
        if (!fs::exists(ask, ec)) {
            return;
        }
        fs::remove(ask, ec);
        if (players::playmovie* m = movie()) {
            m->DVD1.eject();
            loop_.pumpPending();
        }
    }

    event::EventLoop& loop_;
    event::Timer timer_;
};

}  // namespace videoprobe
