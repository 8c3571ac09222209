#include <algorithm>
#include <vector>

#include "platform/ui/widgets/WidgetLook.h"
#include "radio/settings/settingsFMXM.h"
#include "settingsui/PagePlan.h"

// Where the page's controls go: the FM column, the XM columns and the main
// menu column, in touch-sized rows; what the page cannot hold at that size
// scrolls.
namespace radio {

void settingsFMXM::layOut() {
    using settingsui::PageColumns;
    using settingsui::PagePlan;
    const ui::Size size{width(), height()};
    // The XM status column wide enough for a receiver's id.
    const std::vector<double> weights{1.0, 1.0, 1.1, 0.9};
    PagePlan plan(weights);
    plan.below(0, frmFMCaption, 0.5);
    plan.below(0, ckFM_Enabled);
    plan.below(0, Label1, 0.5);
    plan.below(0, cboDLinkInput);
    plan.below(0, lblTunerIncrement);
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
    plan.beside(Label3, 0, 4);
    plan.beside(lbDebug, 1, 4, 3);
    plan.below(1, ckXMDataLogging, 1, 2);

    plan.below(3, frmMainMenuBtnCaption, 1);
    plan.below(3, lbMainMenuBtnFct, 4);
    plan.below(3, opFM);
    plan.below(3, opXM);
    plan.place(size);
    // More rows than the page holds: laid out again at the touch row, in
    // the pane that scrolls them.
    const int row = ckFM_Enabled.height();
    if (row > 0 && row < ui::look::rowHeight()) {
        int bottom = 0;
        for (const ui::Control* c :
             {static_cast<const ui::Control*>(&btnClearFMPresets),
              static_cast<const ui::Control*>(&ckXMDataLogging), static_cast<const ui::Control*>(&opXM)}) {
            bottom = std::max(bottom, c->rect().bottom());
        }
        plan.place({size.width, bottom * ui::look::rowHeight() / row + ui::look::rowHeight() / 4});
    }
    pane_.placed(size);

    ui::Font bold = PageColumns::textFont();
    bold.setBold(true);
    for (ui::Label* l : {&lbXMStatus, &lbXMPort, &lblXMID}) {
        l->setFont(bold);
    }
}

void settingsFMXM::Form_MouseWheel(int amount) {
    pane_.onMouseWheel(amount);
}

}  // namespace radio
