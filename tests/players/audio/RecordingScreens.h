#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "shell/mainmenu/drivolantix.h"
#include "shell/screens/LibraryScreen.h"
#include "shell/screens/XMControlForm.h"

namespace testsupport {

// A library that only takes the front when shown and counts it.
class RecordingLibrary : public shell::LibraryScreen {
public:
    int reShows = 0;
    void ReShow() override {
        ++reShows;
        core::settings().CurrentForm = core::form::kLibrary;
        Show();
    }
};

// An XM receiver form whose flags the test sets; it records its standby calls.
class RecordingXMControl : public shell::XMControlForm {
public:
    int standbys = 0;
    int loads = 0;
    void SetStandbyXM() override { ++standbys; }

protected:
    void Form_Load() override { ++loads; }
};

// What a list load saw of the hand-over fields.
struct LoadSeen {
    int32_t MediaType;
    std::string PlaylistFile;
    int16_t TrackNo;
    int32_t CurrentPosition;
    bool ResumePlaying;
    bool DidSwitchPlaylist;
};

// The player with its list load and visualisation toggle recorded: the
// list load runs `onLoad` (a test's stand-in for what the real one does).
class EntryRecordingPlayer : public players::playmp3 {
public:
    using players::playmp3::playmp3;
    std::vector<LoadSeen> loads;
    std::function<void(EntryRecordingPlayer&)> onLoad;
    int visToggles = 0;

    void LoadPlaylist() override {
        loads.push_back(
            {MediaType, PlaylistFile, TrackNo, CurrentPosition, ResumePlaying, DidSwitchPlaylist});
        if (onLoad) {
            onLoad(*this);
        }
    }
    void DoVis() override { ++visToggles; }
};

// The player fixture with the recording player, a recording library and,
// when asked, a recording XM receiver form.
struct EntryFixture : PlayerFixture {
    explicit EntryFixture(bool withXM = false) {
        factories[core::form::kAudioPlayer] = [this] {
            return std::make_unique<EntryRecordingPlayer>(f.loop);
        };
        factories[core::form::kLibrary] = [] { return std::make_unique<RecordingLibrary>(); };
        if (withXM) {
            factories[core::form::kXMControl] = [] { return std::make_unique<RecordingXMControl>(); };
        }
        start();
        rec = dynamic_cast<EntryRecordingPlayer*>(player);
        library = dynamic_cast<RecordingLibrary*>(forms->create(core::form::kLibrary));
        if (withXM) {
            xm = dynamic_cast<RecordingXMControl*>(forms->instance(core::form::kXMControl));
        }
    }

    // A play queue in the program folder, handed over as the main menu does.
    void handOverQueue(const std::string& content, int16_t trackNo = 1) {
        f.folder.write("dx_audio.m3u", content);
        player->MediaType = shell::mediatype::kPlayerProgram;
        player->PlaylistFile = queuePath();
        player->PlaylistTitle = "My_List";
        player->TrackNo = trackNo;
        player->DidSwitchPlaylist = true;
    }
    std::string setting(const char* section, const char* key) const {
        return core::ReadINI(f.folder.file("settings.ini"), section, key, core::iniText).toString();
    }

    EntryRecordingPlayer* rec = nullptr;
    RecordingLibrary* library = nullptr;
    RecordingXMControl* xm = nullptr;
};

}  // namespace testsupport
