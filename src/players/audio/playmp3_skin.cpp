#include "players/audio/playmp3.h"

namespace players {

void playmp3::ApplySkin() {
    DoLayout();
    // A list the layout never set up has nothing to repaint.
    if (UCListBox.HasSetImax) {
        UCListBox.LoadList();
        UCListBox.ReDrawList();
    }
    // The title and the cover repaint over the new background at once.
    UCST.ReBlit(backgroundPath(), UCST.left(), UCST.top());
    imgCoverArt.ReBlit();
    Refresh();
    SetMediaTypeIcon();
}

}  // namespace players
