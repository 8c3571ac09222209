#pragma once

// A DVD control on a form over the fake player; the control's events land
// in the same log as the player's calls, so their order shows.
#include <memory>
#include <string>
#include <vector>

#include "FakeDvdPlayer.h"
#include "platform/event/Clock.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Form.h"
#include "players/dvd/DVD.h"

namespace dvdtest {

struct DvdFixture {
    explicit DvdFixture(bool enabled = true) {
        auto fake = std::make_unique<FakeDvdPlayer>(log);
        player = fake.get();
        dvd = std::make_unique<players::DVD>(form, loop, std::move(fake));
        dvd->DVDStatusCode = [this](int16_t code, const std::string& text) {
            log.push_back("status " + std::to_string(code) + " " + text);
        };
        dvd->DVDPauseOn = [this](bool on) { log.push_back("event pause on " + std::to_string(on)); };
        dvd->DVDStop = [this](bool on) { log.push_back("event stop " + std::to_string(on)); };
        dvd->setdvd(enabled);
        log.clear();
    }

    // The log since the last take, emptied.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Form form{"dvdhost"};
    std::vector<std::string> log;
    FakeDvdPlayer* player = nullptr;
    std::unique_ptr<players::DVD> dvd;
};

using Log = std::vector<std::string>;

}  // namespace dvdtest
