// The remote page in the real settings screen at both screen sizes the
// README shows: a learn button and the port list at work, and leaving with
// the tab. The pictures go to the build's artifacts; with
// DX_UPDATE_SCREENSHOTS set in the environment they also replace those in
// docs/screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "RemoteRig.h"
#include "core/comenum.h"
#include "settingsui/remote/settingsRemote.h"
#include "support/SettingsHostRig.h"

namespace {

struct RemoteInHost {
    explicit RemoteInHost(ui::Size screen)
        : rig({{core::form::kSettingsRemote,
                [this] { return std::make_unique<remote::settingsRemote>(fields, receivers, MSComm1); }}},
              screen) {
        saved = core::ComPortNames();
        core::ComPortNames().assign(17, "");
        core::ComPortNames()[1] = "Communications Port";
        core::ComPortNames()[3] = "USB Serial Port";
    }
    ~RemoteInHost() {
        rig.close();
        core::ComPortNames() = saved;
    }

    remote::RemoteFields fields;
    testsupport::SettingsHostRig rig;
    remotetest::FakeHost host{rig.f.loop};
    controls::MSComm MSComm1{rig.f.loop};
    remote::Receivers receivers{rig.f.loop, MSComm1, fields, host};
    std::vector<std::string> saved;
};

TEST(RemotePageInTheSettingsScreen, LearnsAndLeavesWithTheTabAtBothSizes) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        RemoteInHost h(screen);
        auto* page = h.rig.showTab<remote::settingsRemote>(testsupport::tab::kRemote);
        ASSERT_NE(page, nullptr);
        page->learn[18]->Click();
        page->comboIRportnum.setListIndex(0);
        // The learn prompt, the port entries and the type names whole.
        for (const ui::Control* c : {static_cast<ui::Control*>(&page->lstbxIRoutput),
                                     static_cast<ui::Control*>(&page->comboIRportnum),
                                     static_cast<ui::Control*>(&page->comboIRtype)}) {
            EXPECT_EQ(c->cutText(), std::nullopt);
        }
        testsupport::keepScreenshot(h.rig.f.desktop, h.rig.sized("settings-remote-"));
        // Taller than the tab area: the wheel brings the foot of the page
        // into view, and back to its top.
        for (int turn = 0; turn < 30; ++turn) {
            page->mouseWheel(-1);
        }
        EXPECT_GE(page->bFixRepeat.top(), 0);
        EXPECT_LE(page->bFixRepeat.rect().bottom(), page->height());
        for (int turn = 0; turn < 30; ++turn) {
            page->mouseWheel(1);
        }
        EXPECT_EQ(page->frmIR.top(), 0);
        h.rig.showTab(1);
        EXPECT_FALSE(page->loaded());
    }
}

}  // namespace
