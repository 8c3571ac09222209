// The form set makes the start-up form, the boot screen and the main menu
// from their registered factories and keeps them for its whole life.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/formnames.h"
#include "platform/ui/Form.h"
#include "shell/FormSet.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/StartUpServices.h"
#include "shell/startup/BlackBackground.h"
#include "shell/startup/astart.h"
#include "shell/startup/shellforms.h"

namespace {

using Log = std::vector<std::string>;

// Logs when it is made and when it goes, and whether the start-up services
// were installed when it went.
template <typename Base>
class Logged : public Base {
public:
    Logged(std::string name, Log& log) : Base(name), log_(log) { log_.push_back("made " + this->name()); }
    ~Logged() override {
        log_.push_back("gone " + this->name() + (shell::startUpServices() != nullptr ? " (services)" : ""));
    }

private:
    Log& log_;
};

class FakeStart : public Logged<ui::Form>, public shell::StartUpServices {
public:
    using Logged::Logged;
};

struct Made {
    int start = 0;
    int boot = 0;
    int menu = 0;
    int other = 0;
};

shell::ScreenFactories keptFactories(Log& log, Made& made) {
    return {
        {core::form::kStartUp,
         [&] {
             ++made.start;
             return std::make_unique<FakeStart>(core::form::kStartUp, log);
         }},
        {core::form::kBootScreen,
         [&] {
             ++made.boot;
             return std::make_unique<Logged<ui::Form>>(core::form::kBootScreen, log);
         }},
        {core::form::kMainMenu,
         [&] {
             ++made.menu;
             return std::make_unique<Logged<ui::Form>>(core::form::kMainMenu, log);
         }},
        {"other",
         [&] {
             ++made.other;
             return std::make_unique<Logged<ui::Form>>("other", log);
         }},
    };
}

TEST(FormSetKept, MakesTheShellsFormsFromTheirFactoriesAndKeepsThemToTheEnd) {
    testsupport::MenuFixture f;
    Log log;
    Made made;
    {
        shell::FormSet forms(f.loop, keptFactories(log, made));
        EXPECT_EQ(log, (Log{"made astart", "made BlackBackground", "made drivolantix"}));
        auto& start = dynamic_cast<FakeStart&>(forms.kept(core::form::kStartUp));
        EXPECT_EQ(shell::startUpServices(), &start) << "the start-up form serves the screens";

        // Asked for by name, a kept form is the one made, never a second.
        EXPECT_EQ(forms.instance(core::form::kMainMenu), &forms.kept(core::form::kMainMenu));
        EXPECT_EQ(forms.create(core::form::kBootScreen), &forms.kept(core::form::kBootScreen));
        EXPECT_TRUE(forms.provides(core::form::kMainMenu));
        forms.release(core::form::kMainMenu);
        f.loop.pumpPending();
        EXPECT_EQ(made.menu, 1);
        EXPECT_EQ(made.boot, 1);
        EXPECT_EQ(made.start, 1);
        EXPECT_EQ(made.other, 0) << "the other screens wait until created";

        ASSERT_NE(forms.create("other"), nullptr);
        log.clear();
    }
    // The other screens first, then the menu and the boot screen while the
    // start-up form still serves, then the start-up form.
    EXPECT_EQ(log, (Log{"gone other (services)", "gone drivolantix (services)",
                        "gone BlackBackground (services)", "gone astart"}));
    EXPECT_EQ(shell::startUpServices(), nullptr);
}

TEST(FormSetKept, WithoutTheirFactoriesThereAreNoShellForms) {
    testsupport::MenuFixture f;
    shell::FormSet forms(f.loop);
    for (const char* name : {core::form::kStartUp, core::form::kBootScreen, core::form::kMainMenu}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(forms.instance(name), nullptr);
        EXPECT_THROW(forms.kept(name), std::out_of_range);
    }
    EXPECT_EQ(shell::startUpServices(), nullptr);
}

TEST(FormSetKept, TheShellsOwnFormsAreTheStartUpItsBootScreenAndTheMenu) {
    testsupport::MenuFixture f;
    shell::FormSet forms(f.loop, shell::withShellForms());
    shell::astart& start = shell::startForm(forms);
    EXPECT_EQ(shell::startUpServices(), &start);
    EXPECT_EQ(&shell::menuForm(forms), forms.instance(core::form::kMainMenu));

    // The boot screen empties itself and the start-up's step count with it.
    start.iBootProgress = 5;
    shell::bootForm(forms).ClearScreen();
    EXPECT_EQ(start.iBootProgress, 0);
}

}  // namespace
