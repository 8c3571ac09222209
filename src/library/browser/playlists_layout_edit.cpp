// The editing layout: the library list above, the list being built below,
// the centre bar with its up, save and down buttons between them; in touch
// mode the clock strip and the two bars along the lower edge.
#include <string>

#include "controls/ListSkin.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "layout/twips.h"
#include "library/browser/playlists.h"
#include "platform/runtime/Convert.h"

namespace library {

namespace {

int whole(double value) {
    return int(runtime::roundHalfEven(value));
}

// Each step on its own: one that fails is skipped.
template <typename Body>
void step(Body&& body) {
    core::attempt(body);
}

// The skin's picture on the control, when the skin has the file.
void skinButton(ui::ImageControl& button, const char* name) {
    const std::string path = layout::SkinFile(name);
    if (!core::FileExists(path)) {
        return;
    }
    if (auto loaded = ui::Picture::load(path)) {
        button.setPicture(*loaded);
    }
}

// The list's backdrop and arrows: the skin's, or the 1 x 1 filler when any
// of them is missing.
void listBackdrop(controls::UCListBox& list, const ui::Picture& background, const ui::Picture& filler) {
    const core::Settings& s = core::settings();
    const int Lft = list.left();
    const int Tp = whole(layout::PixelsToTwipsY(list.top()));
    const int tpp = whole(s.TwipsPerPixelY.isEmpty() ? 15.0 : s.TwipsPerPixelY.toDouble());
    if (background.hasBitmap() && s.ArrowUpPic.hasBitmap() && s.ArrowDownPic.hasBitmap()) {
        list.SetiMaxVis(background, Lft, Tp, s.Listtextfontsize, tpp, s.ArrowUpPic, s.ArrowDownPic, false);
    } else {
        list.SetiMaxVis(filler, Lft, Tp, s.Listtextfontsize, tpp, filler, filler, false);
    }
}

}  // namespace

void playlists::layoutEdit() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    layoutCentreBar();
    if (s.bTSModeEnabled) {
        step([&] {
            ClockBar.setAutoSize(false);
            ClockBar.setAlignment(ui::Label::Alignment::Center);
            ClockBar.move({0, whole(H - H / 20.0), W, whole(H / 20.0)});
            ClockBar.setBackStyle(ui::Label::BackStyle::Opaque);
            ClockBar.setBackColor(ui::colorFromOle(uint32_t(s.ClockBackgroundClr)));
            ClockBar.Refresh();
        });
        // At the lower edge, over the clock strip: the lower list ends above it.
        layoutButtonBars(whole(H - H / 8.0));
    } else {
        // Turned off since an earlier layout: the bars would lie over the lower list.
        step([&] {
            Frame2.setVisible(false);
            Frame3.setVisible(false);
        });
    }
    layoutKeyboard();
    step([&] {
        const ui::Rect heading = Frame4.childTwips(lblCurrentFolderStatus);
        Frame4.placeTwips(lblCurrentFolderStatus, s.ScreenWidthTwips - heading.width, 0, heading.width,
                          heading.height);
    });
    step([&] {
        const int hH = whole(layout::TwipsToPixelsY(Frame4.childTwips(lblCurrentFolderStatus).height));
        Frame4.move({0, 0, W, hH});
        Frame4.placeTwips(picTopBar, 0, 0, s.ScreenWidthTwips,
                          Frame4.childTwips(lblCurrentFolderStatus).height);
    });
    step([&] { skinButton(picTopBar, "playlisttopbar.jpg"); });
    layoutEditLists();
}

void playlists::layoutCentreBar() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] { frmCenter.setVisible(true); });
    step([&] { skinButton(imjCenterBar, "bottombar.jpg"); });
    step([&] { skinButton(imjAdd, "up.gif"); });
    step([&] { skinButton(imjSave, "save.gif"); });
    step([&] { skinButton(imjRemove, "down.gif"); });
    step([&] {
        // Centred in the height the lists share.
        const double height = s.bTSModeEnabled ? H / 8.0 : H / 20.0;
        frmCenter.move({0, whole(UsableHeight / 2 - height / 2), W, whole(height)});
    });
    step([&] {
        frmCenter.placeTwips(imjCenterBar, 0, 0, whole(layout::PixelsToTwipsX(frmCenter.width())),
                             whole(layout::PixelsToTwipsY(frmCenter.height())));
    });
    // Squares of four fifths of the bar, a tenth of it from its top: the save
    // button in the middle, up and down half a button away on either side.
    const double bar = layout::PixelsToTwipsY(frmCenter.height());
    const double side = bar - 2 * (bar / 10);
    const double margin = bar / 10;
    const double middle = s.ScreenWidthTwips / 2.0;
    const std::pair<ui::ImageControl*, double> buttons[] = {
        {&imjAdd, middle - 2 * side},
        {&imjSave, middle - side / 2},
        {&imjRemove, middle + side},
    };
    for (const auto& [button, left] : buttons) {
        step([&, button = button, left = left] {
            // Only touch has use for them; shown again when touch mode comes back.
            button->setVisible(s.bTSModeEnabled);
            frmCenter.placeTwips(*button, whole(left), whole(margin), whole(side), whole(side));
        });
    }
}

void playlists::layoutEditLists() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] {
        // From the heading down to the centre bar.
        const int hH = Frame4.height();
        UCListBox.move({0, hH, W, frmCenter.top() - hH});
    });
    step([&] { controls::applyListSkin(UCListBox); });
    step([&] { listBackdrop(UCListBox, BackgroundPic, picFILLER); });
    step([&] {
        // From the centre bar down to the button bar, or to the lower edge.
        UCListBox2.setVisible(true);
        const int top = frmCenter.top() + frmCenter.height();
        const double bottom = s.bTSModeEnabled ? H - H / 8.0 : double(H);
        UCListBox2.move({0, top, W, whole(bottom - top)});
    });
    step([&] {
        controls::applyListSkin(UCListBox2);
        UCListBox2.UseSelBar = false;
    });
    step([&] { listBackdrop(UCListBox2, BackgroundPic2, picFILLER); });
}

}  // namespace library
