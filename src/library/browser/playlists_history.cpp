// The stored browse history replayed on a return from the audio player, so
// the driver lands in the list that holds what was playing.
#include <string>

#include "core/busy.h"
#include "core/formnames.h"
#include "core/settings.h"
#include "library/browsehistory.h"
#include "library/browser/playlists.h"
#include "platform/event/EventLoop.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace library {

void playlists::RestoreBrowseHistory() {
    // Cleared first: the fills the replay's activations cause end with the
    // same check, and must not start a second replay inside this one.
    DoBrowseHistory = false;
    const auto* player = shell::formNamed<shell::AudioPlayerScreen>(core::form::kAudioPlayer);
    const bool xm = player != nullptr && player->MediaType == shell::mediatype::kXmRadio;
    const HistoryReplay plan = PlanHistoryReplay(ReadBrowseHistory(xm));
    for (int32_t step = 0; step <= plan.lastStep; ++step) {
        const std::string& element = plan.elements[size_t(step)];
        int32_t found = -1;
        for (int32_t row = 0; row < UCListBox.ilistCount; ++row) {
            // Input that arrives while the messages run must see the list
            // busy, also after a fill let it in.
            core::SetBusy();
            loop_.pumpPending();
            const std::string text = plan.compareTags ? UCListBox.GetFileNameListusercontrol(row)
                                                      : UCListBox.GetIndexFirstArray(row);
            if (EndsHistoryReplay(text)) {
                DoBrowseHistory = false;
                return;
            }
            if (MatchesHistoryElement(text, element)) {
                found = row;
                break;
            }
        }
        if (found < 0) {
            continue;
        }
        UCListBox.SelectItem(found);
        if (step != plan.lastStep) {
            runok();
        }
    }
    DoBrowseHistory = false;
}

}  // namespace library
