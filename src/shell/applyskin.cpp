#include "shell/applyskin.h"
#include "core/busy.h"

#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "shell/ScreenForm.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace shell {

void ApplySkinToAllForms() {
    core::BusyScope busy;
    layout::LoadSkin();
    if (auto* menu = formNamed<drivolantix>(core::form::kMainMenu)) {
        menu->DoLayout();
        menu->UnloadIcons();
        menu->LoadSelections();
        menu->Update(0, false);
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
