#pragma once
// Stand-ins for the screens the dispatcher calls: each verb is recorded as
// "form.verb".
#include <string>
#include <vector>

#include "core/formnames.h"
#include "core/settings.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/ExtAppToolsScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/LibraryScreen.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace remotetest {

struct Verbs {
    std::vector<std::string> log;
};

// Adds recording of the common verbs to the screen class Base. The constructor takes the log first
// and forwards the rest to Base, so a struct with `using Rec::Rec` can be built from the log alone
// when Base needs no arguments.
template <typename Base>
struct Rec : Base {
    template <typename... A>
    explicit Rec(Verbs& v, A&&... a) : Base(std::forward<A>(a)...), v_(v) {}
    // Base depends on the template parameter, so name() is found only through `this->`.
    void say(const std::string& verb) { v_.log.push_back(this->name() + "." + verb); }
    void doquit() override { say("doquit"); }
    void runok(bool skip) override { say(skip ? "runok(True)" : "runok"); }
    void MoveUp() override { say("MoveUp"); }
    void MoveDown() override { say("MoveDown"); }
    void MoveBack() override { say("MoveBack"); }
    void MoveAhead() override { say("MoveAhead"); }
    void PgUp() override { say("PgUp"); }
    void PgDn() override { say("PgDn"); }
    void VolUp() override { say("VolUp"); }
    void VolDown() override { say("VolDown"); }
    Verbs& v_;
};

// Uses the plain ScreenForm, so the form name has to be passed in.
struct MainMenu : Rec<shell::ScreenForm> {
    explicit MainMenu(Verbs& v) : Rec(v, core::form::kMainMenu) {}
};

struct Library : Rec<shell::LibraryScreen> {
    using Rec::Rec;
    void JumpToSearch() override { say("JumpToSearch"); }
};

struct Bar : Rec<shell::ExtAppToolsScreen> {
    using Rec::Rec;
};

struct Gps : Rec<shell::GpsScreen> {
    using Rec::Rec;
    // Records nothing, so a call to it does not show up in the expected lists.
    void ReShow(int32_t) override {}
    void DoFF(const std::string& t) override { say("DoFF " + t); }
    void DoRW(const std::string& t) override { say("DoRW " + t); }
    bool FindRouteNow() override {
        say("FindRouteNow");
        return true;
    }
    void PopulateGPSList() override { say("PopulateGPSList"); }
    void DoPause() override { say("DoPause"); }
    void domute() override { say("domute"); }
};

struct Audio : Rec<shell::AudioPlayerScreen> {
    using Rec::Rec;
    void showLoading(bool on) override { say(on ? "loading shown" : "loading hidden"); }
    void TSRadio2MP3Btn_Click() override {
        // Notes the busy flag at the moment of the click, so a test can tell whether it was
        // cleared before the call or only afterwards.
        say(core::settings().IsBusy ? "mode button busy" : "mode button");
    }
    void AddFavKBIR() override { say("AddFavKBIR"); }
    void domute() override { say("domute"); }
    void Swap() override { say("Swap"); }
    void DoFF(const std::string& t) override { say("DoFF " + t); }
    void DoRW(const std::string& t) override { say("DoRW " + t); }
    void DoPlay() override { say("DoPlay"); }
    void DoPause() override { say("DoPause"); }
    void setshuffle() override { say("setshuffle"); }
    void DoVis() override { say("DoVis"); }
};

// Not a form, so it cannot use Rec; it writes to the same log with its own DVD1 prefix.
struct Dvd final : shell::DvdMenu {
    explicit Dvd(Verbs& v) : v_(v) {}
    void uparrow() override { v_.log.push_back("DVD1.uparrow"); }
    void downarrow() override { v_.log.push_back("DVD1.downarrow"); }
    void enterbutton() override { v_.log.push_back("DVD1.enterbutton"); }
    void menu(int16_t m) override { v_.log.push_back("DVD1.menu " + std::to_string(m)); }
    int32_t GetCurrentDomain() override { return domain; }
    // Starts in a domain where search is passed on to the disc; a test may change it between
    // codes.
    int32_t domain = 4;
    Verbs& v_;
};

struct Video : Rec<shell::VideoPlayerScreen> {
    explicit Video(Verbs& v) : Rec(v), dvd1(v) {}
    bool PauseIt() override {
        say("PauseIt");
        return true;
    }
    void UnPauseIt() override { say("UnPauseIt"); }
    void Play() override { say("Play"); }
    void Swap() override { say("Swap"); }
    void domute() override { say("domute"); }
    void FF_Click(int32_t i) override { say("FF_Click " + std::to_string(i)); }
    void RW_Click(int32_t i) override { say("RW_Click " + std::to_string(i)); }
    // Points at a member, so the menu lives as long as the screen and the caller must not delete
    // it.
    shell::DvdMenu* dvd() override { return &dvd1; }
    Dvd dvd1;
};

}  // namespace remotetest
