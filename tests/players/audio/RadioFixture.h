#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "shell/screens/ExtAppToolsScreen.h"
#include "shell/screens/GpsScreen.h"
#include "shell/screens/XMChannelInfo.h"
#include "shell/screens/XMControlForm.h"

namespace testsupport::radio {

using Calls = std::vector<std::string>;

// An XM receiver form whose flags the test sets; it writes down what it is asked.
class FakeXMControl : public shell::XMControlForm {
public:
    explicit FakeXMControl(Calls& calls) : calls_(calls) {}
    void SetStandbyXM() override { calls_.push_back("SetStandbyXM"); }
    void SetChannel(int16_t ch) override { calls_.push_back("SetChannel " + std::to_string(ch)); }

protected:
    // Noted like a request, so a test that compares the whole list has to count the load or clear
    // it first.
    void Form_Load() override { calls_.push_back("Load"); }

private:
    Calls& calls_;
};

struct FakeToolBar : shell::ExtAppToolsScreen {
    explicit FakeToolBar(Calls& calls) : calls_(calls) {}
    void SetExtAppText() override { calls_.push_back("ExtAppTools.SetExtAppText"); }
    Calls& calls_;
};

struct FakeGps : shell::GpsScreen {
    explicit FakeGps(Calls& calls) : calls_(calls) {}
    // Not recorded, so showing this screen again leaves no trace in the calls.
    void ReShow(int32_t) override {}
    void SetfrmGPSText() override { calls_.push_back("frmGPS.SetfrmGPSText"); }
    void ReDrawStatus() override { calls_.push_back("frmGPS.ReDrawStatus"); }
    Calls& calls_;
};

// A channel table the test fills.
struct ChannelTable : shell::XMChannelInfo {
    std::map<int16_t, core::XMChannel> channels;
    // Looks up with find, so asking for an unknown number gives a default channel and adds no
    // entry.
    core::XMChannel channel(int16_t ch) const override {
        auto it = channels.find(ch);
        return it == channels.end() ? core::XMChannel{} : it->second;
    }
    // Setting the same number again replaces the earlier channel.
    void set(int16_t ch, std::string name, std::string artist, std::string title) {
        channels[ch] =
            core::XMChannel{std::move(name), std::move(artist), std::move(title), "Rock", true, {}};
    }
    // Declared after the map, so the table is installed only once the map exists and withdrawn
    // before it goes.
    runtime::Installed<shell::XMChannelInfo>::Scope installed{*this};
};

// The real player with a fake receiver form, navigation screen and tool
// bar, and a channel table.
struct RadioFixture : PlayerFixture {
    explicit RadioFixture(ui::Size screen = {800, 480}) : PlayerFixture(screen) {
        factories[core::form::kXMControl] = [this] { return std::make_unique<FakeXMControl>(calls); };
        factories[core::form::kGps] = [this] { return std::make_unique<FakeGps>(calls); };
        factories[core::form::kExtAppTools] = [this] { return std::make_unique<FakeToolBar>(calls); };
        start();
        // The cast gives null if the form set made some other type under this name.
        xm = dynamic_cast<FakeXMControl*>(forms->create(core::form::kXMControl));
        forms->create(core::form::kGps);
        forms->create(core::form::kExtAppTools);
        player->DoLayout();
    }
    // One list row; tag is what the list keeps as the row's file name.
    struct Row {
        std::string artist, title, tag;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows() const {
        std::vector<Row> out;
        const controls::UCListBox& l = player->UCListBox;
        for (int32_t i = 0; i < l.ilistCount; ++i) {
            out.push_back({l.GetArtistListusercontrol(i), l.GetTitleListusercontrol(i),
                           l.GetFileNameListusercontrol(i)});
        }
        return out;
    }
    // Reads settings.ini from the test's folder on each call, so it sees what was written to the
    // file and not what core::settings() holds in memory.
    std::string setting(const char* section, const char* key) const {
        return core::ReadINI(f.folder.file("settings.ini"), section, key, core::iniText).toString();
    }

    Calls calls;
    ChannelTable table;
    FakeXMControl* xm = nullptr;
};

}  // namespace testsupport::radio
