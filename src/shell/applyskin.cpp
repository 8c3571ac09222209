#include "shell/applyskin.h"

#include "core/formnames.h"
#include "core/settings.h"
#include "layout/skinfo.h"
#include "shell/ScreenForm.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/AudioPlayerScreen.h"

namespace shell {

namespace {

struct BusyWhile {
    BusyWhile() { core::settings().IsBusy = true; }
    ~BusyWhile() { core::settings().IsBusy = false; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;
};

}  // namespace

void ApplySkinToAllForms() {
    BusyWhile busy;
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
