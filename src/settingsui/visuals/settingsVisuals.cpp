#include "settingsui/visuals/settingsVisuals.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/winamp.h"
#include "core/windowfunctions.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/TextLines.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/widgets/Dialogs.h"
#include "playerlink/protocol.h"
#include "settingsui/PagePlan.h"
#include "shell/FormSet.h"
#include "shell/screens/StartUpServices.h"

namespace settingsui {

namespace fs = std::filesystem;

namespace {

// A failing handler is logged and the page goes on: nothing here is worth
// ending the program for.
template <typename Body>
void logged(const char* handler, Body&& body) {
    if (auto err = core::attempt(std::forward<Body>(body))) {
        core::LogError(std::string("An error occured in settingsVisuals.") + handler, *err);
    }
}

std::string winampIni() {
    return core::appFile("winamp.ini");
}

}  // namespace

settingsVisuals::settingsVisuals(event::EventLoop& loop)
    : shell::SettingsPage(core::form::kSettingsVisuals),
      frmVisuals(*this),
      List1(*this),
      Command2(*this),
      btnWinampPrefs(*this),
      frmVisDLL(*this),
      txtVisDLL(*this),
      Command3(*this),
      Label3(*this),
      pic3D(*this),
      cTmr(loop, [this] { cTmr_Timer(); }),
      tmrRnd(loop, [this] { tmrRnd_Timer(); }),
      random_(std::make_unique<ClockRandom>(loop.clock())) {
    setCaption("   - Visualizations -");
    frmVisuals.setCaption("Visualizations");
    frmVisDLL.setCaption("Visualization DLL ");
    Label3.setCaption("CAUTION: Changing winamp configurations can cause stability issues with Drivolantix");
    for (ui::Label* l : {&frmVisuals, &frmVisDLL, &Label3}) {
        l->setBackStyle(ui::Label::BackStyle::Transparent);
    }
    Command2.setCaption("RESET ALL DRIVOLANTIX WINAMP DEFAULTS");
    btnWinampPrefs.setCaption("Show Winamp Preferences");
    Command3.setCaption("Browse");
    Command2.Click = [this] { Command2_Click(); };
    btnWinampPrefs.Click = [this] { btnWinampPrefs_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    pic3D.Click = [this] { pic3D_Click(); };
    cTmr.setInterval(1);
    tmrRnd.setInterval(1000);
}

settingsVisuals::~settingsVisuals() = default;

void settingsVisuals::layOut() {
    PagePlan plan(2);
    // As many rows as the page holds touch rows at every screen size, so a
    // row is never lower than a touch row; the rest goes to the fill.
    plan.rows(6.5);
    plan.below(0, frmVisuals, 0.5);
    plan.fill(0, List1);
    plan.below(0, btnWinampPrefs);
    plan.below(0, Command2);
    plan.below(1, frmVisDLL, 0.5);
    plan.row(1);
    plan.beside(txtVisDLL, 0, 3, 2);
    plan.beside(Command3, 2, 3);
    plan.fill(1, pic3D);
    plan.below(0, Label3, 0.5, 2);
    plan.place({width(), height()});
    // A name set before the box had its width is scrolled out of view.
    txtVisDLL.setSelStart(0);
    bindRenderer();
}

// The renderer takes its camera from the surface's size: bound once the box
// has one (the host places the page after loading it), and again at its
// present angles whenever the box gets a new size.
void settingsVisuals::bindRenderer() {
    if (!renderer || pic3D.surface().empty() || pic3D.size() == boundSize_) {
        return;
    }
    boundSize_ = pic3D.size();
    renderer->LoadObject(pic3D.surface(), 0, 0, -75, 2.5, renderer->RotateX(), renderer->RotateY(),
                         renderer->RotateZ());
}

void settingsVisuals::Form_Load() {
    core::settings().CurrentForm = core::form::kSettingsVisuals;
    List1.Clear();
    logged("Form_Load", [&] {
        const std::string notes = core::appFile("VNFO.dat");
        if (!fs::exists(notes)) {
            return;
        }
        std::ifstream in(notes, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::string_view line : runtime::linesOf(text)) {
            List1.AddItem(std::string(line));
        }
    });
    txtVisDLL.setText("");
    logged("Form_Load", [&] {
        txtVisDLL.setText(core::ReadINI(winampIni(), "Winamp", "visplugin_name", core::iniText).toString());
    });
    picVis = ui::loadImageFile(core::appFile(kPreviewBackdrop)).value_or(ui::Image());
    motion = PreviewMotion{};
    renderer = std::make_unique<cls3dObject>();
    boundSize_ = {};
    layOut();
    cTmr.setEnabled(true);
    tmrRnd.setEnabled(true);
}

void settingsVisuals::Form_Unload(int& /*cancel*/) {
    cTmr.setEnabled(false);
    tmrRnd.setEnabled(false);
    renderer.reset();
    boundSize_ = {};
}

core::cWinamp* settingsVisuals::winamp() const {
    return shell::winampController();
}

void settingsVisuals::pic3D_Click() {
    if (renderer) {
        renderer->WireFrame = !renderer->WireFrame;
    }
}

void settingsVisuals::btnWinampPrefs_Click() {
    logged("btnWinampPrefs_Click", [&] {
        core::cWinamp* amp = winamp();
        if (amp == nullptr) {
            return;
        }
        // The player has no preferences window of its own; it notes the
        // request in its log and keeps taking its settings from winamp.ini.
        amp->WinAMP_SCM(dxamp::kPreferences);
        core::SetTopMostWindow(amp->WinAMP_GetHwnd(), true);
    });
}

void settingsVisuals::Command2_Click() {
    if (ui::MsgBox("Are you sure?", ui::vbYesNo, "Warning") != ui::vbYes) {
        return;
    }
    logged("Command2_Click", [&] {
        if (fs::exists(winampIni())) {
            fs::remove(winampIni());
            core::MakeWinampFile();
        }
    });
}

void settingsVisuals::Command3_Click() {
    // The player's plug-ins are plain files of any name: the second choice
    // shows them all.
    const std::string chosen = ui::dialogs().pickFile("Winamp Vis Files (*.dll)|*.dll|All Files (*.*)|*",
                                                      core::appFile("plugins"), "");
    // A cancelled dialog keeps the box and the running player as they were.
    if (chosen.empty()) {
        return;
    }
    const size_t cut = chosen.find_last_of("/\\");
    txtVisDLL.setText(cut == std::string::npos ? chosen : chosen.substr(cut + 1));
    logged("Command3_Click", [&] {
        if (core::cWinamp* amp = winamp()) {
            amp->WinAMP_SCM(dxamp::kClose);
        }
    });
    if (!txtVisDLL.Text().empty()) {
        logged("Command3_Click",
               [&] { core::WriteINI(winampIni(), "Winamp", "visplugin_name", txtVisDLL.Text()); });
    }
}

void settingsVisuals::tmrRnd_Timer() {
    motion.randomise(*random_);
}

}  // namespace settingsui
