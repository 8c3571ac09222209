#pragma once

// The shutdown sequence killed (SIGKILL) at random moments: a started
// program (the real vaskorune and dxamp, stand-in players) is forked, the
// child runs the complete shutdown (the player saves its resume state, the
// machine "powers off") and then the operating system's shutdown (the
// start-up form saves the remote state), and the parent kills it after a
// random delay. After each kill settings.ini and winamp.ini must parse and
// hold every key they held, each with its old value or the one the child
// wrote. Used by a test and by a benchmark with more trials.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "StandInPlayers.h"
#include "StartFixture.h"
#include "core/dbstatus.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/shutdown.h"
#include "platform/power/Power.h"
#include "platform/runtime/Convert.h"

namespace testsupport {

// section and key (lower case) -> value.
using IniKeys = std::map<std::pair<std::string, std::string>, std::string>;

// nullopt when a line is neither blank, a section, a comment nor a key.
inline std::optional<IniKeys> parseIni(const std::string& text) {
    IniKeys keys;
    std::istringstream in(text);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string trimmed(runtime::trimBlanks(line));
        if (trimmed.empty() || trimmed[0] == ';') {
            continue;
        }
        if (trimmed.front() == '[') {
            if (trimmed.back() != ']') {
                return std::nullopt;
            }
            section = runtime::toLowerAscii(trimmed.substr(1, trimmed.size() - 2));
            continue;
        }
        const size_t eq = trimmed.find('=');
        if (eq == std::string::npos || section.empty()) {
            return std::nullopt;
        }
        keys[{section, runtime::toLowerAscii(runtime::trimBlanks(trimmed.substr(0, eq)))}] =
            runtime::trimBlanks(trimmed.substr(eq + 1));
    }
    return keys;
}

class ShutdownUnderKill {
public:
    ShutdownUnderKill() {
        using namespace std::chrono_literals;
        f.registerServer();
        f.writeSettings();
        f.start(standInScreens(calls));
        ready_ = f.menu().onScreen();
        // The automatic database pass ends first: the child must not take
        // part in its conversation with the server.
        core::Settings& s = core::settings();
        for (int i = 0; ready_ && i < 100 && s.DBStatus != core::dbstatus::kReady; ++i) {
            f.loop.advance(400ms);
            f.loop.waitFor([&] { return s.DBStatus == core::dbstatus::kReady; }, 100ms);
        }
        ready_ = ready_ && s.DBStatus == core::dbstatus::kReady;
        if (auto* player = shell::formNamed<StandInPlayer>(core::form::kAudioPlayer)) {
            player->MediaType = shell::mediatype::kPlayerProgram;
            player->ReShow();
        } else {
            ready_ = false;
        }
    }

    bool ready() const noexcept { return ready_; }
    std::string log() const { return f.log(); }

    // How long one sequence takes, run to its end in a child.
    std::chrono::microseconds measure() {
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = startChild(0);
        int status = 0;
        ::waitpid(child, &status, 0);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                     start);
    }

    // One trial: the child is killed after `delay`. Returns what is wrong
    // with the files afterwards; empty when they are sound.
    std::string trial(int round, std::chrono::microseconds delay) {
        const std::optional<IniKeys> settingsBefore = parseIni(f.folder.read("settings.ini"));
        const std::optional<IniKeys> winampBefore = parseIni(f.folder.read("winamp.ini"));
        if (!settingsBefore || !winampBefore) {
            return "the files did not parse before the trial";
        }
        const pid_t child = startChild(round);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string wrong = check("settings.ini", *settingsBefore, written(round), round);
        wrong +=
            check("winamp.ini", *winampBefore, {{{"winamp", "shuffle"}, std::to_string(round % 2)}}, round);
        return wrong;
    }

    // Kills `trials` sequences at moments spread over one sequence's time
    // (and a little past it); the failures, one line each.
    std::vector<std::string> run(int trials, unsigned seed) {
        const auto span = measure();
        std::mt19937 random(seed);
        std::uniform_int_distribution<long long> moment(0, span.count() * 6 / 5);
        std::vector<std::string> failures;
        for (int i = 1; i <= trials; ++i) {
            const std::string wrong = trial(i, std::chrono::microseconds(moment(random)));
            if (!wrong.empty()) {
                failures.push_back("trial " + std::to_string(i) + ": " + wrong);
            }
        }
        return failures;
    }

private:
    // What the child writes in round `round`.
    static IniKeys written(int round) {
        const std::string r = std::to_string(round);
        return {
            {{"audio_player", "volume"}, r},
            {{"audio_player", "currentposition"}, r + "00"},
            {{"audio_player", "currentplaylist"}, "/media/list" + r + ".m3u"},
            {{"audio_player", "volumeserial"}, "-" + r},
            {{"audio_player", "currenttrack"}, std::to_string(round % 50)},
            {{"xmpcr_tuner", "currentchannel"}, std::to_string(round % 200)},
            {{"xmpcr_tuner", "presetlist"}, "presets" + r + ".lst"},
            {{"xmpcr_tuner", "listtitle"}, "List " + r},
            {{"dlink_tuner", "currentfreq"}, "10" + std::to_string(round % 10) + ".5"},
            // IRLearn 1 + (round % 8) / 8 seconds, saved in milliseconds.
            {{"remote", "learn"}, std::to_string(1000 + (round % 8) * 125)},
        };
    }

    // Starts the child that runs the sequence of `round`.
    pid_t startChild(int round) {
        const pid_t child = ::fork();
        if (child != 0) {
            return child;
        }
        auto* player = shell::formNamed<StandInPlayer>(core::form::kAudioPlayer);
        player->onSave = [round] {
            const std::string settings = core::appFile("settings.ini");
            for (const auto& [where, value] : written(round)) {
                if (where.first != "remote") {
                    core::WriteINI(settings, where.first, where.second, value);
                }
            }
            core::WriteINI(core::appFile("winamp.ini"), "winamp", "shuffle", std::to_string(round % 2));
        };
        f.astart().IRLearn = 1.0f + float(round % 8) / 8.0f;
        core::CompleteShutDown();
        f.machine.power.inject(power::Notice::Shutdown);
        f.loop.pumpPending();
        ::_exit(0);
    }

    std::string check(const std::string& file, const IniKeys& before, const IniKeys& news, int round) {
        const std::optional<IniKeys> after = parseIni(f.folder.read(file));
        if (!after) {
            return file + " does not parse; ";
        }
        std::string wrong;
        for (const auto& [where, old] : before) {
            auto now = after->find(where);
            if (now == after->end()) {
                wrong += file + " lost [" + where.first + "] " + where.second + "; ";
                continue;
            }
            auto fresh = news.find(where);
            const bool expected = now->second == old || (fresh != news.end() && now->second == fresh->second);
            if (!expected) {
                wrong += file + " [" + where.first + "] " + where.second + " = \"" + now->second +
                         "\" in round " + std::to_string(round) + "; ";
            }
        }
        return wrong;
    }

    Calls calls;
    StartFixture f;
    bool ready_ = false;
};

}  // namespace testsupport
