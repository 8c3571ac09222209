#include "radio/settings/settingsFMXM.h"
#include "settingsui/PagePlan.h"

// Where the page's controls go: the FM frame, the XM frame over two
// columns and the main menu frame, in touch-sized rows.
namespace radio {

void settingsFMXM::layOut() {
    using settingsui::PageColumns;
    using settingsui::PagePlan;
    const ui::Size size{width(), height()};
    // The frames first: what they hold moves along with them.
    const ui::Rect page{0, 0, size.width, size.height};
    frmFM.move(PageColumns::part(page, 0, 4));
    frmXM.move(PageColumns::part(page, 1, 4, 2));
    frmMainMenuBtn.move(PageColumns::part(page, 3, 4));

    // Captions above their lists, so that the lists' texts fit.
    PagePlan plan(4);
    plan.below(0, frmFMCaption, 0.5);
    plan.below(0, ckFM_Enabled);
    plan.below(0, Label1, 0.5);
    plan.below(0, cboDLinkInput);
    plan.below(0, lblTunerIncrement, 0.5);
    plan.below(0, cmbFreqIncr);
    plan.below(0, lstFMPresets, 2);
    plan.below(0, btnClearFMPresets);

    plan.below(1, frmXMCaption, 0.5, 2);
    plan.below(1, ckXM_Enabled);
    plan.below(1, Label2, 0.5);
    plan.below(1, cboXMInput);
    plan.below(1, lblXMSigStrength, 0.5);
    plan.below(1, pbXMSignal);
    plan.below(1, ckHideChanNo);
    plan.below(2, lbXMStatus, 0.5);
    plan.below(2, lbXMPort, 0.5);
    plan.below(2, lblXMID, 0.5);
    plan.below(2, Label4, 0.5);
    plan.below(2, cboCmdInterval);
    plan.below(2, Label5, 0.5);
    plan.below(2, cboTimeout);
    plan.row(1, 0.5, 2);
    plan.beside(Label3, 0, 8);
    plan.beside(lbDebug, 1, 8, 7);
    plan.below(1, ckXMDataLogging, 1, 2);

    plan.note(3, frmMainMenuBtnCaption, 1, "Main Menu Button Function");
    plan.note(3, lbMainMenuBtnFct, 3,
              "Use the buttons below to determine whether you want your XMPCR or your D-Link Radio to be the "
              "default radio from the selection on the Main Menu.");
    plan.below(3, opFM);
    plan.below(3, opXM);
    plan.place(size);

    ui::Font bold = PageColumns::textFont();
    bold.setBold(true);
    for (ui::Label* l : {&lbXMStatus, &lbXMPort, &lblXMID}) {
        l->setFont(bold);
    }
}

}  // namespace radio
