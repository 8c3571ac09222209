/*
 * Builds the GPS screen, loads its skin and navigator, and takes them down again. The constructor
 * wires containers and callbacks; Form_Load then makes the UCDest control if the module calls for
 * it, reads the skin, styles the labels, lays out the screen and creates the navigator's window
 * last. Its steps run separately, so a failed one does not keep the later ones from running.
 * Form_Unload stops the timers before it closes the external window and drops the navigator, and
 * the remaining methods are helpers for volume and messages.
 */
#include "navigation/gps/screen/frmGPS.h"

#include "core/app.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "core/volume.h"
#include "core/volumecaption.h"
#include "platform/extwin/Windows.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace navigation {
namespace {

constexpr int16_t kDestinator = 1;

// Runs one statement of a procedure that skips failures.
template <typename Step>
void step(Step&& s) {
    core::attempt(std::forward<Step>(s));
}

ui::Font labelFont(const GPSSkinElement& e) {
    return ui::Font(e.fontName, static_cast<float>(e.fontSize), e.bold, e.italic);
}

}  // namespace

// Members are built in the order the class declares them, not in the order written here, so a
// change of order belongs in the header.
frmGPS::frmGPS(event::EventLoop& loop)
    : lbGPSStatus(*this),
      lbGPSSpeed(*this),
      lbGPSHeading(*this),
      lbGPSVolume(*this),
      UCST(*this, loop),
      picMsgBar(*this),
      picMsgBarBack(*this),
      lblMessage(*this),
      picGPSList(*this),
      frmBrowseDest(*this),
      picTopBar(*this),
      lblBrowseDest(*this),
      imgBrowseBack(*this),
      UCListBox(*this, loop),
      KBFrame(*this),
      UCKeyboard(*this),
      Frame2(*this),
      imgLoading(*this),
      Timer1(loop, [this] { Timer1_Timer(); }),
      Timer2(loop, [this] { Timer2_Timer(); }),
      loop_(loop) {
    wireControls();
}

frmGPS::~frmGPS() = default;

void frmGPS::wireControls() {
    for (ui::Label* l :
         {&lbGPSStatus, &lbGPSSpeed, &lbGPSHeading, &lbGPSVolume, &lblMessage, &lblBrowseDest}) {
        l->setBackStyle(ui::Label::BackStyle::Transparent);
        l->setAutoSize(true);
        l->setForeColor(ui::Color::white());
    }
    // Overlays are switched through their outer frames picMsgBar, picGPSList and KBFrame. A
    // control that is to come and go with one of them needs it as its container.
    picMsgBarBack.setContainer(&picMsgBar);
    picMsgBarBack.setStretch(true);
    lblMessage.setContainer(&picMsgBar);
    picMsgBar.setVisible(false);
    picMsgBar.setBackColor(ui::Color(32, 32, 32));
    frmBrowseDest.setContainer(&picGPSList);
    picTopBar.setContainer(&frmBrowseDest);
    picTopBar.setStretch(true);
    lblBrowseDest.setContainer(&frmBrowseDest);
    lblBrowseDest.setCaption("Saved Destinations");
    imgBrowseBack.setContainer(&frmBrowseDest);
    imgBrowseBack.setStretch(true);
    UCListBox.setContainer(&picGPSList);
    picGPSList.setBackColor(ui::Color::black());
    picGPSList.setVisible(false);
    // The page covers the whole screen: a touch on its title strip (its
    // back arrow at the left) goes back, as any key does.
    for (ui::Control* strip :
         std::initializer_list<ui::Control*>{&frmBrowseDest, &picTopBar, &lblBrowseDest, &imgBrowseBack}) {
        strip->Click = [this] { hideList(); };
    }
    UCKeyboard.setContainer(&KBFrame);
    KBFrame.setVisible(false);
    Frame2.setBackColor(ui::Color::black());
    Frame2.setVisible(false);
    imgLoading.setContainer(&Frame2);
    UCST.setVisible(false);
    Timer1.setInterval(1000);
    Timer2.setInterval(100);
    setBackColor(ui::Color::black());
    // The keys reach the screen first also while the on-screen keyboard has
    // the focus: during address entry they type on it.
    setKeyPreview(true);
    // Made in memory, so this picture is there even when no skin could be loaded.
    picGPSNOAUDIO = ui::Picture(ui::Image(8, 8, ui::Color(16, 16, 16)));
    UCKeyboard.HitOkButton = [this](std::string& text) { UCKeyboard_HitOkButton(text); };
    UCKeyboard.doquit = [this] { UCKeyboard_doquit(); };
    UCListBox.Click = [this] { UCListBox_Click(); };
}

GPSSkinContext frmGPS::skinContext() const {
    const core::Settings& s = core::settings();
    // Cuts the last four characters, so "Night.skn" gives the folder "Night". The length test
    // matters because size() is unsigned: 3 - 4 would wrap round and substr would keep the whole
    // name.
    const std::string skinName =
        s.ActiveSkin.size() >= 4 ? s.ActiveSkin.substr(0, s.ActiveSkin.size() - 4) : "";
    return {core::AppPath() / "skins" / skinName, core::AppPath(), s.ScreenWidth, s.ScreenHeight};
}

void frmGPS::Form_Load() {
    const core::Settings& s = core::settings();
    step([&] {
        // For other modules ucGPSControl stays null, which is why its users test it first.
        if (s.GPSModule == kDestinator) {
            ucGPSControl = std::make_unique<UCDest>(*this, loop_);
            // Under the message bar, the list and the keyboard, which are
            // shown over the navigator's area.
            ucGPSControl->ZOrder(1);
            ucGPSControl->setVisible(false);
            ucGPSControl->setBackColor(ui::Color(24, 32, 40));
            auto event = [this](const char* name) {
                // The lambda keeps the bare pointer, so name must outlive the control; the string
                // literals passed below do.
                return [this, name](const std::string& v) { ucGPSControl_ObjectEvent(name, v); };
            };
            // This event carries a number, so it cannot use the helper above; a status of 2 is
            // passed on as "2".
            ucGPSControl->GPSStatusChange = [this](int32_t v) {
                ucGPSControl_ObjectEvent("GPSStatusChange", std::to_string(v));
            };
            ucGPSControl->GPSTimeUpdate = event("GPSTimeUpdate");
            ucGPSControl->GPSSpeedUpdate = event("GPSSpeedUpdate");
            ucGPSControl->GPSTrackUpdate = event("GPSTrackUpdate");
        }
    });
    step([&] {
        const GPSSkinContext context = skinContext();
        // Without a skin file the present skin and its pictures stay, and the label styles are
        // still applied from it.
        if (auto file = ChooseGPSSkinFile(context)) {
            LoadGPSSkin(skin, *file, context);
            // Pictures and paths are emptied together, so that neither outlives the skin it was
            // loaded for.
            ButtonBarPicOff = {};
            ButtonBarPicOn = {};
            ButtonBarPathOff.clear();
            ButtonBarPathOn.clear();
        }
        ApplyGPSLabelStyles();
    });
    step([&] { LayoutGPSScreen(); });
    step([&] {
        if (ucGPSControl) {
            // Comes after the layout because the adopted window takes the control's rectangle as
            // it is at this moment.
            ucGPSControl->CreateDestWindow();
            // A new window, hidden: the screen is loaded hidden.
            fitted_ = {};
            // fitted_ was emptied first, so this call does not go by the record of an earlier
            // window.
            fitNavigatorWindow();
        }
    });
}

void frmGPS::ApplyGPSLabelStyles() {
    const GPSLabelStyles& st = skin.labelStyles;
    const std::pair<ui::Label*, const GPSSkinElement*> labels[] = {
        {&lbGPSVolume, &st.lbGPSVolume},
        {&lbGPSSpeed, &st.lbGPSSpeed},
        {&lbGPSHeading, &st.lbGPSHeading},
        {&lbGPSStatus, &st.lbGPSStatus},
    };
    for (auto [label_, e_] : labels) {
        // One step for each label, so a font that fails costs only that label its remaining style.
        // The bindings are renamed because lambdas could not capture structured bindings before
        // C++20.
        step([&, label = label_, e = e_] {
            // The skin sets only the position here; the labels size themselves to their text.
            label->move({e->x, e->y, label->width(), label->height()});
            if (e->fontSize > 0 && !e->fontName.empty()) {
                label->setFont(labelFont(*e));
            }
            // The cast keeps the bits of a negative value: -2147483633 becomes 0x8000000F, the OLE
            // form of a system colour.
            label->setForeColor(ui::colorFromOle(static_cast<uint32_t>(e->colour)));
        });
    }
}

// Only logs; cancel is left alone, so this never holds up the unloading.
void frmGPS::Form_QueryUnload(int& /*cancel*/, int unloadMode) {
    if (unloadMode == ui::vbAppWindows) {
        core::WriteDebugLog(name() + "form unloaded by administrative request - os shutdown");
    }
}

void frmGPS::Form_Unload(int& /*cancel*/) {
    // Stopped first, so that no tick works on a screen that is being taken down.
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    if (GPSHwnd != 0) {
        extwin::system().postClose(GPSHwnd);
    }
    // Runs the control's destructor now, which shuts the navigator down instead of leaving that to
    // the form's own end.
    ucGPSControl.reset();
}

// Made on first use and then kept. If the construction throws, volu_ stays empty and the next call
// tries again.
core::cVolume& frmGPS::volu() {
    if (!volu_) {
        volu_ = std::make_unique<core::cVolume>();
    }
    return *volu_;
}

shell::AudioPlayerScreen* frmGPS::player() const {
    return shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
}

void frmGPS::showVolume() {
    // Both levels are read before the caption is set, so after a failed reading the old caption
    // remains.
    step([&] { lbGPSVolume.setCaption(core::VolumePercent(volu().VolumeLevel(), volu().VolumeMax())); });
}

// Sets the text and its ticks but does not show the bar; PopulateGPSList, for one, does that
// itself afterwards.
void frmGPS::message(const std::string& text, int32_t ticks) {
    lMsgTicks = ticks;
    lblMessage.setCaption(text);
    const ui::Rect bar = picMsgBar.rect();
    // Measured after the caption is set, as the size depends on the text. A bar 800 wide and a
    // text 200 wide give an offset of 300.
    const ui::Size t = lblMessage.textSize();
    lblMessage.move(
        {bar.x + (bar.width - t.width) / 2, bar.y + (bar.height - t.height) / 2, t.width, t.height});
}

}  // namespace navigation
