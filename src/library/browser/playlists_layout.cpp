// The library's layout: the opening both layouts share, the browse layout's
// list, heading and labels, the keyboard and the logo that both lay out.
#include <optional>
#include <string>

#include "controls/ListSkin.h"
#include "core/app.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/localeinfo.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "layout/twips.h"
#include "library/browser/playlists.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Canvas.h"

namespace library {

namespace {

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Positions and sizes worked out as
// fractions pass through here before they reach a control.
int whole(double value) {
    return int(runtime::roundHalfEven(value));
}

// A picture from a file, when the file is there and is a picture.
std::optional<ui::Picture> pictureFile(const std::string& path) {
    // A missing file gives nullopt rather than an error, so callers test the result and leave the
    // control or field with the picture it already had.
    if (!core::FileExists(path)) {
        return std::nullopt;
    }
    return ui::Picture::load(path);
}

std::optional<ui::Picture> skinPicture(const std::string& name) {
    return pictureFile(layout::SkinFile(name));
}

// Each step of the layout on its own: one that fails is skipped.
template <typename Body>
void step(Body&& body) {
    // Later steps read sizes, fonts and fields set by earlier ones. After a skipped step they work
    // from whatever value was there before, so keep the order when adding or moving a step.
    core::attempt(body);
}

ui::Font fontOf(const std::string& name, double size, bool bold, bool italic) {
    // Written as a negation so that a NaN size is refused along with zero and negative ones. The
    // throw happens before setFont is called, so inside a step the label keeps its present font.
    if (!(size > 0)) {
        throw runtime::makeError(runtime::err::kInvalidProcedureCall, "Font.Size");
    }
    return ui::Font(name, float(size), bold, italic);
}

}  // namespace

void playlists::DoLayout(int32_t DisplayMode) {
    // The opening must come first: it sets UsableHeight, the background and the heading font,
    // which the browse layout measures from. Any mode other than playlist editing gets the browse
    // layout.
    layoutOpening(DisplayMode);
    if (DisplayMode == shell::librarymode::kPlaylistEditing) {
        layoutEdit();
    } else {
        layoutBrowse();
    }
    layoutClosing();
}

void playlists::DoLayout() {
    DoLayout(Mode);
    // This overload also reloads the rows, for callers that keep the list's content. SaveList uses
    // the other one, because it clears and refills the lists itself afterwards.
    core::attempt([&] { UCListBox.LoadList(); });
}

void playlists::layoutOpening(int32_t /*DisplayMode*/) {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    // With bTSModeEnabled an eighth of the height is held back below the list: a height of 600
    // leaves 525. layoutBrowse takes the list's height from this figure.
    step([&] { UsableHeight = s.bTSModeEnabled ? H - H / 8.0 : double(H); });
    // Width and height both, so a program area of another height is followed.
    step([&] { moveTwips(0, 0, s.ScreenWidthTwips, s.ScreenHeightTwips); });
    step([&] {
        Frame1.move({0, 0, W, H});
        Frame1.Refresh();
    });
    // The control takes the size of the picture first, because the next step reads that size back
    // to centre it. Without a skin picture the old size is centred instead.
    step([&] {
        if (auto loading = skinPicture("loading.jpg")) {
            imgLoading.setPicture(*loading);
            const ui::Rect at = Frame1.childTwips(imgLoading);
            Frame1.placeTwips(imgLoading, at.x, at.y, whole(layout::PixelsToTwipsX(loading->width())),
                              whole(layout::PixelsToTwipsY(loading->height())));
        }
    });
    // Centring is done in twips: a frame 9600 wide and a picture 3000 wide give a left of 4800 -
    // 1500 = 3300.
    step([&] {
        const ui::Rect picture = Frame1.childTwips(imgLoading);
        Frame1.placeTwips(imgLoading, whole(layout::PixelsToTwipsX(W) / 2.0 - picture.width / 2.0),
                          whole(layout::PixelsToTwipsY(H) / 2.0 - picture.height / 2.0), picture.width,
                          picture.height);
    });
    step([&] {
        // No name set means BackgroundPic is left as it is. If it holds no bitmap, layoutBrowse
        // gives the list picFILLER instead.
        if (s.BGplaylist.empty()) {
            return;
        }
        if (auto background = skinPicture(s.BGplaylist)) {
            BackgroundPic = *background;
            BackgroundPic2 = *skinPicture(s.BGplaylist);
            const ui::Image& image = BackgroundPic.image();
            ui::Canvas(surface()).stretchBlit(image, image.rect(), {0, 0, W, H}, ui::StretchMode::Halftone);
            invalidate();
        }
    });
    step([&] {
        if (s.GPSModule != 0) {
            Image17.setVisible(true);
        }
    });
    // Each icon loads in a step of its own, so one missing or broken file costs only that icon,
    // and its field keeps the earlier picture. Two fields start out from the same xm_default.gif.
    const std::pair<ui::Picture*, const char*> icons[] = {
        {&backpic, "back.gif"},         {&folderpic, "folder.gif"},     {&hddpic, "hdd_icon.gif"},
        {&mp3pic, "mp3.gif"},           {&cdromPic, "cdimage.gif"},     {&dvdpic, "dvd.gif"},
        {&cdapic, "audiocd.gif"},       {&searchpic, "search.gif"},     {&wmapic, "wmafile.gif"},
        {&moviepic, "movie.gif"},       {&playlistpic, "playlist.gif"}, {&xmpic, "xm_default.gif"},
        {&xmdefault, "xm_default.gif"}, {&alertPic, "alert.gif"},
    };
    for (const auto& [picture, file] : icons) {
        step([&, picture = picture, file = file] {
            if (auto loaded = skinPicture(file)) {
                *picture = *loaded;
            }
        });
    }
    // The clock shows whenever the setting is on, also after a layout that
    // found it off.
    step([&] { ClockBar.setVisible(s.ShowClock); });
    step([&] { ClockBar.setTop(H - ClockBar.height()); });
    step([&] {
        const runtime::Date now = runtime::Now();
        ClockBar.setCaption(runtime::Format(now, "Long Date") + "    " +
                            runtime::Format(now, core::GetClockFormat()));
    });
    step([&] {
        ClockBar.setFont(
            fontOf(s.clockfontname, s.ScaleFactorY * s.clockfontsize, s.clockfontbold, s.clockfontitalic));
    });
    step([&] { ClockBar.setForeColor(ui::colorFromOle(uint32_t(s.ClockForegroundClr))); });
    // Centred after the caption and font are in place, since the width read here can depend on
    // both. A width of 300 on a screen of 800 gives a left of 250.
    step([&] { ClockBar.setLeft(whole(W / 2.0 - ClockBar.width() / 2.0)); });
    step([&] {
        lblCurrentFolderStatus.setFont(fontOf(s.headingbarfontname, s.ScaleFactorY * s.headingbarfontsize,
                                              s.headingbarfontbold, s.headingbarfontitalic));
    });
    for (ui::Label* label : {&lbDBStatus, &lbDB}) {
        step([&] {
            const ui::Font& heading = lblCurrentFolderStatus.font();
            label->setFont(
                fontOf(heading.name(), s.ScaleFactorY * heading.size(), heading.bold(), heading.italic()));
        });
    }
    // The status label starts where lbDB ends. Both widths are read back after the fonts have been
    // set.
    step([&] {
        const ui::Rect db = Frame4.childTwips(lbDB);
        Frame4.placeTwips(lbDB, 0, 0, db.width, db.height);
        const ui::Rect status = Frame4.childTwips(lbDBStatus);
        Frame4.placeTwips(lbDBStatus, db.width, 0, status.width, status.height);
    });
}

void playlists::layoutBrowse() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    step([&] { frmCenter.setVisible(false); });
    // Measured anew on each call, in pixels, from the heading's present height in twips.
    const auto headingHeight = [&] {
        return double(layout::TwipsToPixelsY(Frame4.childTwips(lblCurrentFolderStatus).height));
    };
    // The list starts one and a half heading heights down and stops above the clock. With H 600, a
    // heading of 40, the clock shown and bTSModeEnabled off, top is 60 and height 600 - 40 - 20 -
    // 30 = 510, ending at 570.
    step([&] {
        const double hH = headingHeight();
        const double top = hH + hH / 2;
        const double height = UsableHeight - hH - hH / 2 - (s.ShowClock ? H / 20.0 : 0.0);
        UCListBox.move({0, whole(top), W, whole(height)});
    });
    step([&] { controls::applyListSkin(UCListBox); });
    step([&] {
        // The units differ: the left edge is passed in pixels, the top in twips. An unset
        // TwipsPerPixelY counts as 15.
        const int Lft = UCListBox.left();
        const int Tp = whole(layout::PixelsToTwipsY(UCListBox.top()));
        const int tpp = whole(s.TwipsPerPixelY.isEmpty() ? 15.0 : s.TwipsPerPixelY.toDouble());
        // All three pictures must be loaded; if one lacks its bitmap, the filler stands in for all
        // of them.
        if (BackgroundPic.hasBitmap() && s.ArrowUpPic.hasBitmap() && s.ArrowDownPic.hasBitmap()) {
            UCListBox.SetiMaxVis(BackgroundPic, Lft, Tp, s.Listtextfontsize, tpp, s.ArrowUpPic,
                                 s.ArrowDownPic, false);
        } else {
            UCListBox.SetiMaxVis(picFILLER, Lft, Tp, s.Listtextfontsize, tpp, picFILLER, picFILLER, false);
        }
    });
    step([&] { UCListBox2.setVisible(false); });
    layoutKeyboard();
    step([&] {
        const ui::Rect heading = Frame4.childTwips(lblCurrentFolderStatus);
        // Puts the heading's right edge at the screen's right edge, whatever its width.
        Frame4.placeTwips(lblCurrentFolderStatus, s.ScreenWidthTwips - heading.width, 0, heading.width,
                          heading.height);
        lblCurrentFolderStatus.setForeColor(ui::colorFromOle(uint32_t(s.HeadingBarForegroundClr)));
    });
    step([&] { ClockBar.setForeColor(ui::colorFromOle(uint32_t(s.ClockForegroundClr))); });
    step([&] {
        if (!s.bTSModeEnabled) {
            return;
        }
        // Autosizing goes off before the move, so that the label can keep the full width. For H
        // 600 the strip has top 570 and height 30, replacing the position set in the opening.
        ClockBar.setAutoSize(false);
        ClockBar.setAlignment(ui::Label::Alignment::Center);
        ClockBar.move({0, whole(H - H / 20.0), W, whole(H / 20.0)});
        ClockBar.setBackStyle(ui::Label::BackStyle::Opaque);
        ClockBar.setBackColor(ui::colorFromOle(uint32_t(s.ClockBackgroundClr)));
        ClockBar.Refresh();
    });
    if (s.bTSModeEnabled) {
        // The bars begin at the list's bottom edge, so the list must have been moved by now.
        layoutButtonBars(UCListBox.top() + UCListBox.height());
    } else {
        // Turned off since an earlier layout: the bars would lie over the list.
        step([&] {
            Frame2.setVisible(false);
            Frame3.setVisible(false);
        });
    }
    step([&] {
        Frame4.move({0, 0, W, whole(headingHeight())});
        Frame4.placeTwips(picTopBar, 0, 0, s.ScreenWidthTwips,
                          Frame4.childTwips(lblCurrentFolderStatus).height);
        if (auto bar = skinPicture("playlisttopbar.jpg")) {
            picTopBar.setPicture(*bar);
        }
    });
    step([&] {
        lbLoading.setForeColor(ui::colorFromOle(uint32_t(s.ClockForegroundClr)));
        lbLoading.setFont(
            fontOf(s.clockfontname, s.ScaleFactorY * s.clockfontsize, s.clockfontbold, s.clockfontitalic));
        // Shares the clock's top, so this has to follow the step that may move the clock.
        lbLoading.move({0, ClockBar.top(), lbLoading.width(), lbLoading.height()});
    });
    step([&] {
        // Comes from the program's own files, not the skin. Only the picture is set here;
        // layoutClosing places it.
        if (auto logo = pictureFile(core::appFile("watermark.gif"))) {
            picLogo.setPicture(*logo);
        }
    });
}

void playlists::layoutKeyboard() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    // One step for the whole keyboard: a failure part way skips the rest, and KeyboardTop then
    // keeps its earlier value.
    step([&] {
        KBFrame.move({0, KBFrame.top(), W, KBFrame.height()});
        const ui::Rect key = KBFrame.childTwips(UCKeyboard);
        KBFrame.placeTwips(UCKeyboard, 0, key.y, whole(layout::PixelsToTwipsX(W)), key.height);
        UCKeyboard.setKeyFontName(s.Listtextfontname);
        UCKeyboard.setSearchTextFontName(s.Listtextfontname);
        UCKeyboard.setKeyFontSize(40);
        UCKeyboard.setSearchTextFontSize(float(s.Listtextfontsize));
        UCKeyboard.setBackColor(uint32_t(s.OSKBGClr));
        // A colour equal to the background would make the keys unreadable, so green replaces it
        // here, and white does the same for the search text and the selection box.
        UCKeyboard.setKeyFontColor(s.OSKTextClr == s.OSKBGClr ? 0x00FF00u : uint32_t(s.OSKTextClr));
        UCKeyboard.setSearchFontColor(s.OSKSearchTextClr == s.OSKBGClr ? 0xFFFFFFu
                                                                       : uint32_t(s.OSKSearchTextClr));
        UCKeyboard.setSelectionBoxClr(s.OSKSelBoxClr == s.OSKBGClr ? 0xFFFFFFu : uint32_t(s.OSKSelBoxClr));
        UCKeyboard.UCResize();
        UCKeyboard.SetCaption("Search For...");
        // Read only after UCResize, as the frame's height and the resting top both follow from it:
        // H 600 and a keyboard of 240 give a KeyboardTop of 360.
        const int kH = UCKeyboard.height();
        KBFrame.setHeight(kH);
        const ui::Rect sized = KBFrame.childTwips(UCKeyboard);
        KBFrame.placeTwips(UCKeyboard, sized.x, 0, sized.width, sized.height);
        KeyboardTop = H - kH;
        // A shown keyboard stays up at its resting top; a hidden one waits
        // below the program area.
        KBFrame.setTop(OSKVisible ? KeyboardTop : H);
    });
}

void playlists::layoutClosing() {
    const core::Settings& s = core::settings();
    const int W = s.ScreenWidth;
    const int H = s.ScreenHeight;
    // Bottom right corner, for both layouts. On 800 by 600, h is 30 and w about 106.67, giving
    // left 693, top 570 and width 107, which ends exactly at 800.
    step([&] {
        const double h = H / 20.0;
        const double w = W / 7.5;
        picLogo.move({whole(W - w), whole(H - h), whole(w), whole(h)});
    });
}

}  // namespace library
