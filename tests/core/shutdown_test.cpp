/*
 * Runs the shut-down code on a simulated machine: a temporary program folder receives debug.log, a
 * SimPower records each power request as a string, and named forms play the screens. A test sets
 * core::settings(), calls the core function and then reads the result from the recorded actions,
 * the log text and which forms are still loaded. The XM control and the save hook are installed
 * through core functions and not held by Machine, so the tests that set them also take them out
 * again.
 */
#include <gtest/gtest.h>

#include "core/formnames.h"
#include "core/settings.h"
#include "core/shutdown.h"
#include "platform/event/EventLoop.h"
#include "platform/power/SimPower.h"
#include "platform/runtime/Error.h"
#include "platform/ui/Form.h"
#include "support/ProgramFolder.h"

namespace {

class NamedForm : public ui::Form {
public:
    using ui::Form::Form;
};

// Members are built from top to bottom and destroyed in reverse: the loop refers to the clock, the
// power service to the loop, and the installation to the power service. Reordering them would
// leave a reference to something not yet built.
struct Machine {
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    power::SimPower power{loop};
    power::ScopedService installed{power};
};

}  // namespace

TEST(DoShutDown, FollowsShutDownMode) {
    struct Case {
        int32_t mode;
        std::vector<std::string> actions;
        bool logged;
    };
    const Case cases[] = {
        {0, {"poweroff forced"}, true},
        {1, {"hibernate forced"}, false},
        {2, {"suspend forced"}, false},
        {3, {}, false},
        {-1, {}, false},
    };
    for (const auto& c : cases) {
        // A new Machine per row gives an empty action list and a new log. With a shared one, the
        // log line from mode 0 would still be found in the row for mode 1.
        Machine m;
        core::settings().ShutDownMode = c.mode;
        core::DoShutDown();
        EXPECT_EQ(m.power.actions, c.actions) << c.mode;
        const std::string log = m.folder.read("debug.log");
        EXPECT_EQ(log.find("Complete Shutdown initiated") != std::string::npos, c.logged) << c.mode;
    }
}

TEST(CompleteShutDown, PowersXMDownUnloadsAllButTheStartUpFormAndPowersOff) {
    Machine m;
    NamedForm astart(core::form::kStartUp), menu(core::form::kMainMenu), xm(core::form::kXMControl);
    astart.Load();
    menu.Load();
    xm.Load();
    std::vector<std::string> order;
    bool powered = true;
    // Both lambdas refer to locals of this test, so the control has to be replaced before the test
    // returns.
    core::setXMPowerControl({[&] { return powered; },
                             [&] {
                                 order.push_back("PowerDown");
                                 powered = false;
                             }});

    // With XM enabled and reporting power, the control is told to power down once, and only the
    // start-up form outlives the unloading.
    core::settings().XMEnabled = true;
    core::CompleteShutDown();
    EXPECT_EQ(order, (std::vector<std::string>{"PowerDown"}));
    EXPECT_TRUE(astart.loaded());
    EXPECT_FALSE(menu.loaded());
    EXPECT_FALSE(xm.loaded());
    EXPECT_EQ(m.power.actions, (std::vector<std::string>{"poweroff forced"}));

    // XM off: the control is never asked, even when it reports power.
    powered = true;
    order.clear();
    core::settings().XMEnabled = false;
    m.power.refuse = true;  // a refused power-off leaves the program as the steps left it
    core::CompleteShutDown();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(astart.loaded());
    core::setXMPowerControl({});
}

TEST(CompleteShutDown, TheResumeStateIsSavedFirstAndAFailedSaveStopsNothing) {
    Machine m;
    NamedForm menu(core::form::kMainMenu);
    menu.Load();
    std::vector<std::string> order;
    // The hook notes what it sees at the moment it is called: the menu is still loaded and no
    // power action has been recorded yet. Then it throws, and the shut-down has to go on
    // regardless.
    core::setBeforePowerOff([&] {
        order.push_back(menu.loaded() ? "save with the screens up" : "save too late");
        order.push_back("power actions " + std::to_string(m.power.actions.size()));
        throw runtime::Error(75, "Path/File access error");
    });
    core::CompleteShutDown();
    // The hook captures locals by reference, so it must not stay installed after the test.
    core::setBeforePowerOff(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"save with the screens up", "power actions 0"}));
    EXPECT_EQ(m.power.actions, (std::vector<std::string>{"poweroff forced"}));
    const std::string log = m.folder.read("debug.log");
    EXPECT_NE(log.find("Complete Shutdown initiated"), std::string::npos);
    // The logged line joins the name of the procedure with the description of the error the hook
    // threw.
    EXPECT_NE(log.find("An error occured in modShutDown.CompleteShutDown   : Path/File access error"),
              std::string::npos)
        << log;
}

TEST(PowerKey, EndsTheProgramOnlyAfterACompleteShutDown) {
    struct Case {
        int32_t mode;
        const char* action;  // nullptr: none
        bool ends;
    };
    const Case cases[] = {
        {core::shutdownmode::kCompleteShutDown, "poweroff forced", true},
        {core::shutdownmode::kHibernate, "hibernate forced", false},
        {core::shutdownmode::kStandby, "suspend forced", false},
        {3, nullptr, false},
    };
    for (const auto& c : cases) {
        Machine m;
        core::settings().ShutDownMode = c.mode;
        std::vector<std::string> order;
        // The callback reads actions.at(0), which throws if nothing was recorded yet. So it can
        // only note its text when the power request came before the end of the program.
        const bool ended = core::PowerKey([&] { order.push_back("end after " + m.power.actions.at(0)); });
        EXPECT_EQ(ended, c.ends) << c.mode;
        EXPECT_EQ(m.power.actions.size(), c.action != nullptr ? 1u : 0u) << c.mode;
        // A null action cannot be compared as text, and for mode 3 there is no element 0 to read.
        if (c.action != nullptr) {
            EXPECT_EQ(m.power.actions[0], c.action) << c.mode;
        }
        EXPECT_EQ(order,
                  c.ends ? std::vector<std::string>{"end after poweroff forced"} : std::vector<std::string>{})
            << c.mode;

        // A screen's key: the start-up form goes too, which ends the program.
        m.power.actions.clear();
        NamedForm astart(core::form::kStartUp), screen(core::form::kLibrary);
        astart.Load();
        screen.Load();
        // The overload taking a form ends the program by unloading: in the complete shut-down row
        // both forms go, in the other three rows both stay loaded.
        EXPECT_EQ(core::PowerKey(screen), c.ends) << c.mode;
        EXPECT_EQ(astart.loaded(), !c.ends) << c.mode;
        EXPECT_EQ(screen.loaded(), !c.ends) << c.mode;
    }
    // The last row leaves mode 3 in the shared settings, so the mode is put back to a complete
    // shut-down.
    core::settings().ShutDownMode = core::shutdownmode::kCompleteShutDown;
}
