#pragma once

#include <memory>
#include <string>

#include "platform/event/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/TextBox.h"
#include "settingsui/common/PageButton.h"
#include "settingsui/visuals/PreviewMotion.h"
#include "settingsui/visuals/cls3dObject.h"
#include "shell/screens/SettingsPage.h"

namespace core {
class cWinamp;
}

namespace settingsui {

// The visualisation page, form "settingsVisuals": notes on the
// visualisations, the player's visualisation plug-in, its preferences and
// its default configuration, over an animated preview.
class settingsVisuals : public shell::SettingsPage {
public:
    explicit settingsVisuals(event::EventLoop& loop);
    ~settingsVisuals() override;

    ui::Label frmVisuals;
    ui::ListBox List1;
    PageButton Command2;
    PageButton btnWinampPrefs;
    ui::Label frmVisDLL;
    ui::TextBox txtVisDLL;
    PageButton Command3;
    ui::Label Label3;
    // The preview surface: a plain control keeps what is drawn on it.
    ui::Control pic3D;
    // The backdrop, the whole picture; empty when it cannot be read.
    ui::Image picVis;
    event::Timer cTmr;
    event::Timer tmrRnd;

    PreviewMotion motion;
    std::unique_ptr<cls3dObject> renderer;

    // The player's controller; the start-up form's unless one is given.
    void setWinamp(core::cWinamp* controller) { winampOverride_ = controller; }
    void setRandomSource(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }

    void pic3D_Click();
    void btnWinampPrefs_Click();
    void Command2_Click();
    void Command3_Click();
    // One preview frame; then the random speeds.
    void cTmr_Timer();
    void tmrRnd_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void layOut() override;

private:
    core::cWinamp* winamp() const;
    void bindRenderer();

    core::cWinamp* winampOverride_ = nullptr;
    std::unique_ptr<RandomSource> random_;
    ui::Size boundSize_{};
};

// The backdrop picture, one of the default skin's, in the program folder.
inline constexpr const char* kPreviewBackdrop = "skins/Zoveze/mainmenu.jpg";

}  // namespace settingsui
