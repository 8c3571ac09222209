#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/app.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "radio/settings/settingsFMXM.h"
#include "shell/FormSet.h"
#include "shell/screens/XMControlForm.h"
#include "shell/startup/shellforms.h"
#include "support/WidgetDriver.h"

namespace fmxmtest {

// A stand-in XM control that records what the page asks of it; its search
// can fail and clear the page's box while its load is on the stack.
class FakeXM final : public shell::XMControlForm {
public:
    explicit FakeXM(std::vector<std::string>& calls) : calls_(calls) {}
    static inline bool failSearch = false;

    void PowerDown() override { calls_.push_back(inLoad_ ? "PowerDown during load" : "PowerDown"); }
    bool inUse() const noexcept override { return inLoad_; }

protected:
    void Form_Load() override {
        calls_.push_back("load");
        inLoad_ = true;
        if (failSearch) {
            if (auto* page = shell::formNamed<shell::XMSettingsLabels>(core::form::kFMXMSettings)) {
                page->setXMStatus("No XMPCR Found");
                page->clearXMEnabled();
            }
        } else {
            powerOn = true;
        }
        inLoad_ = false;
        calls_.push_back("load returned");
    }
    void Form_Unload(int& /*cancel*/) override {
        calls_.push_back(inLoad_ ? "unload during load" : "unload");
    }

private:
    std::vector<std::string>& calls_;
    bool inLoad_ = false;
};

// The page on a headless 1024x768 screen on the manual clock, with a form
// set that makes the stand-in XM control.
struct PageRig {
    PageRig() : forms(menu.loop, shell::withShellForms(factories())) { FakeXM::failSearch = false; }

    shell::ScreenFactories factories() {
        return {{core::form::kXMControl, [this] { return std::make_unique<FakeXM>(calls); }}};
    }
    void load() {
        page.Load();
        page.embedIn(host, {0, 60, 1024, 600});
    }
    void unload() { page.Unload(); }
    // Lets the loop take its next turn.
    void turn() { menu.loop.pumpPending(); }

    std::string ini(const std::string& section, const std::string& key) const {
        return core::ReadINI(core::settingsFile(), section, key, core::iniText).toString();
    }
    bool hasKey(const std::string& section, const std::string& key) const {
        return core::ReadINI(core::settingsFile(), section, key, core::iniText).toString() != "";
    }
    void setIni(const std::string& section, const std::string& key, const std::string& value) const {
        core::WriteINI(core::settingsFile(), section, key, value);
    }
    shell::XMControlForm* xm() const {
        return shell::formNamed<shell::XMControlForm>(core::form::kXMControl);
    }

    testsupport::MenuFixture menu{{1024, 768}};
    core::Settings& s = core::settings();
    std::vector<std::string> calls;
    shell::FormSet forms;
    ui::Form host{"fmxmHost"};
    radio::settingsFMXM page{menu.loop};
};

}  // namespace fmxmtest
