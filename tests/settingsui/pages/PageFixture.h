#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/app.h"
#include "core/ini.h"
#include "core/settings.h"
#include "platform/ui/Control.h"

namespace testsupport {

// A settings page on a headless screen, placed as the host places it
// (the tab strip's client area of a 1024x768 screen), with helpers for
// settings.ini.
template <typename Page>
struct PageTest : ::testing::Test {
    static constexpr ui::Size kScreen{1024, 768};

    MenuFixture menu{kScreen};
    core::Settings& s = core::settings();
    Page page;
    // Where the host puts a page; a test of what a page does rather than
    // of its look may make it tall enough not to scroll.
    ui::Rect place{0, 60, 1024, 600};

    void load() {
        page.move(place);
        page.Load();
    }
    void unload() { ASSERT_TRUE(page.Unload()); }

    std::string ini(const std::string& section, const std::string& key) const {
        return core::ReadINI(core::settingsFile(), section, key, core::iniText).toString();
    }
    void setIni(const std::string& section, const std::string& key, const std::string& value) const {
        core::WriteINI(core::settingsFile(), section, key, value);
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> out;
        for (const auto& shown : menu.folder.messageBox().shown()) {
            out.push_back(shown.prompt);
        }
        return out;
    }
};

// Whether `inner` lies inside `outer`'s frames or pane (a control in one
// overlaps it by design).
inline bool within(const ui::Control* inner, const ui::Control* outer) {
    for (const ui::Control* c = inner->container(); c != nullptr; c = c->container()) {
        if (c == outer) {
            return true;
        }
    }
    return false;
}

}  // namespace testsupport
