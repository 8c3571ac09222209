/*
 * Gives the layout tests a form to lay out and a headless program around it. MovieForm holds the
 * controls and result fields as plain members and hands them to layOut bundled as Parts, so a test
 * reads the outcome straight from the form. MovieLayoutFixture installs the bundled files, fills
 * in the screen settings and loads the skin before a test calls DoLayout. Nothing is laid out
 * until that call, so a test can still change settings, the skin or the mixer reading first.
 */
#pragma once

// The video screen's controls on a plain form, as the screen holds them,
// laid out in a program folder with the shipped skin on a headless display.
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "layout/skinfo.h"
#include "platform/event/EventLoop.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "players/video/movielayout.h"
#include "shell/startup/bundledfiles.h"
#include "support/ProgramFolder.h"

namespace movietest {

struct MovieForm : ui::Form {
    MovieForm() : ui::Form("playmovie") {
        frmInfoBar.setVisible(false);
        frmButtonBar.setVisible(false);
        // The volume's label fits its text; the info bar takes its height.
        Vol.setAutoSize(true);
    }

    // The bundle ties layOut to this form's own members, so what it sets shows here afterwards.
    // Image9 stands before Image8 because the list follows the slots from left to right, not the
    // numbers. The mixer is passed as a function and read when called, so a test may replace the
    // reading up to DoLayout.
    players::movielayout::Parts parts() {
        return {*this,         frmInfoBar,
                Image1,        lbFileTitle,
                Vol,           frmButtonBar,
                Image2,        {&Image3, &Image4, &Image5, &Image6, &Image7, &Image9, &Image8},
                Frame3,        MediaPlayer1,
                DVD1,          Frame4,
                imgLoading,    PausePic,
                PlayPic,       InfoBarRect,
                ButtonBarRect, InfoBarTop,
                ButtonBarTop,  [this] { return mixer; }};
    }
    void DoLayout() {
        players::movielayout::Parts p = parts();
        players::movielayout::layOut(p);
    }

    ui::Frame Frame3{*this};
    ui::Control MediaPlayer1{*this};
    ui::Control DVD1{*this};
    ui::Frame frmInfoBar{*this};
    ui::ImageControl Image1{*this};
    ui::Label lbFileTitle{*this};
    ui::Label Vol{*this};
    ui::Frame frmButtonBar{*this};
    ui::ImageControl Image2{*this}, Image3{*this}, Image4{*this}, Image5{*this}, Image6{*this}, Image7{*this},
        Image8{*this}, Image9{*this};
    ui::Frame Frame4{*this};
    ui::ImageControl imgLoading{*this};
    ui::Picture PausePic, PlayPic;
    ui::Rect InfoBarRect, ButtonBarRect;
    // -1 marks a bar the layout has not reached; a placed info bar has 0 here.
    int32_t InfoBarTop = -1, ButtonBarTop = -1;
    // 32768 of 65535 shows as 50%.
    players::movielayout::MixerReading mixer{32768, 65535};
};

struct MovieLayoutFixture {
    explicit MovieLayoutFixture(ui::Size screen = {800, 480}, bool touch = true)
        : desktop(loop, ui::makeHeadlessBackend(screen)) {
        shell::InstallBundledFiles({std::filesystem::path(DX_ASSETS_DIR)});
        core::Settings& s = core::settings();
        s.ScreenWidth = screen.width;
        s.ScreenHeight = screen.height;
        // 15 twips to the pixel, so 800 by 480 becomes 12000 by 7200. The pixel and twip sizes
        // must agree, as the layout's figures use both.
        s.ScreenWidthTwips = screen.width * 15;
        s.ScreenHeightTwips = screen.height * 15;
        // LoadSkin follows the choice of the active skin, which it needs to find the right one.
        s.ActiveSkin = "Zoveze.skn";
        layout::LoadSkin();
        s.bTSModeEnabled = touch;
    }

    // A copy of the shipped skin under `name`, made the active one.
    std::filesystem::path useSkinCopy(const std::string& name) {
        const auto skins = folder.path() / "skins";
        std::filesystem::copy(skins / "Zoveze", skins / name, std::filesystem::copy_options::recursive);
        std::filesystem::copy(skins / "Zoveze.skn", skins / (name + ".skn"));
        // Only the setting changes; LoadSkin is not run again, so the fonts and colours loaded by
        // the constructor stay.
        core::settings().ActiveSkin = name + ".skn";
        return skins / name;
    }

    // The order of these members matters: the loop takes the clock, the desktop takes the loop,
    // and the form comes last so that it is destroyed first.
    testsupport::ProgramFolder folder;
    event::ManualClock clock;
    event::EventLoop loop{clock};
    ui::Desktop desktop;
    ui::ScopedDesktop desktopInstalled{desktop};
    MovieForm m;
};

}  // namespace movietest
