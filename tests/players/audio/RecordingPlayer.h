#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"

namespace testsupport {

// The player with its verbs recorded instead of run, each with whether the
// busy notice showed when it was called ("MoveUp+" shown, "MoveUp-" not).
// DoVis is recorded and then runs.
class RecordingPlayer : public players::playmp3 {
public:
    using playmp3::playmp3;
    std::vector<std::string> calls;

    void runok(bool) override { note("runok"); }
    void MoveUp() override { note("MoveUp"); }
    void MoveDown() override { note("MoveDown"); }
    void PgUp() override { note("PgUp"); }
    void PgDn() override { note("PgDn"); }
    void MoveBack() override { note("MoveBack"); }
    void MoveAhead() override { note("MoveAhead"); }
    void DoPlay() override { note("DoPlay"); }
    void DoPause() override { note("DoPause"); }
    void DoFF(const std::string& type) override { note("DoFF(" + type + ")"); }
    void DoRW(const std::string& type) override { note("DoRW(" + type + ")"); }
    void VolUp() override { note("VolUp"); }
    void VolDown() override { note("VolDown"); }
    void domute() override { note("domute"); }
    void setshuffle() override { note("setshuffle"); }
    void AddFavKBIR() override { note("AddFavKBIR"); }
    void TSRadio2MP3Btn_Click() override { note("TSRadio2MP3Btn_Click"); }
    void doquit() override { note("doquit"); }
    void Swap() override { note("Swap"); }
    void DoVis() override {
        note("DoVis");
        playmp3::DoVis();
    }

private:
    void note(const std::string& verb) { calls.push_back(verb + (lbLoading.visible() ? "+" : "-")); }
};

// The fixture with the recording player, the key codes of kb.ini all
// unassigned and the player in front.
struct RecordingPlayerFixture : PlayerFixture {
    RecordingPlayerFixture() {
        factories[core::form::kAudioPlayer] = [this] { return std::make_unique<RecordingPlayer>(f.loop); };
        core::Settings& s = core::settings();
        for (std::string* code :
             {&s.kbOk,      &s.kbQuit,     &s.kbVup,        &s.kbVdown, &s.kbUp,      &s.kbDown,
              &s.kbForward, &s.kbBack,     &s.kbMute,       &s.kbSWMP,  &s.kbShuffle, &s.kbStartvis,
              &s.kbpageup,  &s.kbpagedown, &s.kbPlay,       &s.kbPause, &s.kbFF,      &s.kbREW,
              &s.kbSearch,  &s.kbAddfav,   &s.kbMP3toRadio, &s.kbGps,   &s.kbPower}) {
            code->clear();
        }
        s.CurrentForm = core::form::kAudioPlayer;
        s.IsBusy = false;
        start();
        rec = dynamic_cast<RecordingPlayer*>(player);
    }
    RecordingPlayer* rec = nullptr;
};

}  // namespace testsupport
