// The radio page in the real settings screen at both screen sizes the
// README shows: it finds the XM receiver and stores its lists when left.
// The pictures go to the build's artifacts; with DX_UPDATE_SCREENSHOTS set
// in the environment they also replace those in docs/screenshots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FmxmPageRig.h"
#include "MenuFixture.h"
#include "support/SettingsHostRig.h"

namespace {

struct HostRig : testsupport::SettingsHostRig {
    explicit HostRig(ui::Size screen)
        : SettingsHostRig(
              {{core::form::kFMXMSettings,
                [] { return std::make_unique<radio::settingsFMXM>(ui::desktop()->loop()); }},
               {core::form::kXMControl, [this] { return std::make_unique<fmxmtest::FakeXM>(xmCalls); }}},
              screen) {
        set("main", "FirstRadioType", "1");
        f.folder.write("presets.lst", "88.5:KQED\r\n101.1:Classic Rock\r\n");
        // The settings screen reads the variables from the file first.
        for (const auto& [section, key, value] :
             {std::tuple{"dlink_tuner", "enabled", "true"}, std::tuple{"xmpcr_tuner", "enabled", "true"},
              std::tuple{"dlink_tuner", "audio_input", "1"}, std::tuple{"xmpcr_tuner", "audio_input", "2"},
              std::tuple{"dlink_tuner", "frequencyincr", ".2"}}) {
            set(section, key, value);
        }
    }
    ~HostRig() { close(); }

    std::vector<std::string> xmCalls;
};

TEST(FmxmPageInTheSettingsScreen, ShowsTheXMReceiverAndStoresOnLeavingAtBothSizes) {
    for (ui::Size screen : {ui::Size{800, 480}, ui::Size{1280, 720}}) {
        SCOPED_TRACE(screen.width);
        HostRig h(screen);
        auto* xm = static_cast<shell::XMControlForm*>(h.forms->create(core::form::kXMControl));
        xm->powerOn = true;
        xm->xmID = "XMSIM001";
        xm->xmComPort = 3;
        auto* page = h.showTab<radio::settingsFMXM>(testsupport::tab::kRadio);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->frmMainMenuBtn.visible());
        EXPECT_EQ(page->lbXMStatus.caption(), "Found XMPCR");
        page->setSignalStrength("Signal Strength: 87%");
        page->setSignalMeter(87);
        testsupport::keepScreenshot(h.f.desktop, h.sized("settings-fmxm-"));
        page->cmbFreqIncr.setListIndex(0);
        h.showTab(1);
        EXPECT_FALSE(page->loaded());
        EXPECT_EQ(h.get("dlink_tuner", "frequencyincr"), ".1");
        EXPECT_EQ(h.get("main", "FirstRadioType"), "1");
    }
}

}  // namespace
