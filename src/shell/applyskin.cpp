/*
 * Loads the active skin and passes it on to the open screens that show it.
 */
#include "shell/applyskin.h"
#include "core/busy.h"

#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "shell/ScreenForm.h"
#include "shell/screens/AudioPlayerScreen.h"
#include "shell/screens/MainMenuScreen.h"

namespace shell {

void ApplySkinToAllForms() {
    core::BusyScope busy;
    // Comes before the calls below, which would otherwise lay the forms out from the old skin.
    layout::LoadSkin();
    // A form that does not exist or is of another kind gives nullptr and is skipped; none is
    // created here.
    if (auto* menu = formNamed<MainMenuScreen>(core::form::kMainMenu)) {
        menu->ReloadSkin();
    }
    if (auto* library = formNamed<ScreenForm>(core::form::kLibrary)) {
        library->DoLayout();
    }
    if (auto* player = formNamed<AudioPlayerScreen>(core::form::kAudioPlayer)) {
        player->ApplySkin();
    }
    if (auto* video = formNamed<ScreenForm>(core::form::kVideoPlayer)) {
        video->DoLayout();
    }
}

}  // namespace shell
