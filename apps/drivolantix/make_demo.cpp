// Lays out what the demo program folder needs besides the programs: a
// small tagged music library and two video clips, all generated here (see
// demo_media.h), a saved play list and favorites, the video queue the Video
// icon resumes, a DVD folder for a simulated drive, settings that point at
// the media with the first-run setup done, and FM switched on with a few
// presets (the simulated tuner's stereo stations). Nothing that exists
// already is touched, but a folder without presets gets them and FM, and
// the media of an older demo (untagged four-second tones) are made anew.
//   dx_make_demo [--brief] <program folder>
// --brief makes every tune and clip a few seconds long and no DVD, for
// tests that read the library.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/defaultfiles.h"
#include "core/ini.h"
#include "dbaccess/listfile.h"
#include "demo_media.h"

namespace fs = std::filesystem;

namespace {

void writeList(const std::string& file, const std::vector<fs::path>& entries) {
    std::error_code ec;
    if (fs::exists(file, ec) || entries.empty()) {
        return;
    }
    std::vector<std::string> lines;
    for (const fs::path& p : entries) {
        lines.push_back(p.string());
    }
    std::ofstream(file, std::ios::binary) << library::listFileText(lines);
}

// Every other song: enough for a list that is plainly not an album.
std::vector<fs::path> everyOther(const std::vector<fs::path>& songs, size_t from) {
    std::vector<fs::path> out;
    for (size_t i = from; i < songs.size(); i += 2) {
        out.push_back(songs[i]);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    demo::Lengths lengths = demo::Lengths::Full;
    if (!args.empty() && args.front() == "--brief") {
        lengths = demo::Lengths::Brief;
        args.erase(args.begin());
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: dx_make_demo [--brief] <program folder>\n");
        return 2;
    }
    const fs::path folder = fs::absolute(args.front());
    const fs::path media = folder / "media";
    std::error_code ec;
    if (fs::exists(media / "Demo Band" / "First Light" / "01 - Morning.wav", ec)) {
        fs::remove_all(media, ec);
    }
    core::setAppPath(folder);
    if (!fs::exists(media, ec)) {
        const std::vector<fs::path> songs = demo::makeMusic(media, lengths);
        const std::vector<fs::path> videos = demo::makeVideos(media, lengths);
        fs::create_directories(media / "playlists");
        writeList((media / "playlists" / "Road Trip.m3u").string(), everyOther(songs, 0));
        writeList(core::appFile("favorites.m3u"), everyOther(songs, 1));
        // What the Video icon resumes: the clips from the first one's start.
        writeList(core::appFile("dx_video.m3u"), videos);
    }
    // The disc of scripts/run's simulated drive, when dvdauthor is there.
    if (lengths == demo::Lengths::Full && !fs::exists(folder / "dvd", ec) &&
        !demo::makeDvd(folder / "dvd", lengths)) {
        fs::remove_all(folder / "dvd", ec);
    }
    const std::string settings = core::appFile("settings.ini");
    if (!fs::exists(settings, ec)) {
        core::MakeSettingsFile();
        core::WriteINI(settings, "main", "Setup", "true");
        core::WriteINI(settings, "main", "MediaDir", media.string());
        core::WriteINI(settings, "main", "PlayListDir", (media / "playlists").string());
        // What shows the screens as they are meant to be seen.
        core::WriteINI(settings, "main", "ShowClock", "true");
        core::WriteINI(settings, "main", "bTSModeEnabled", "true");
        core::WriteINI(settings, "main", "ShowSelBar", "true");
        core::WriteINI(settings, "video_player", "SelectedMovie", "1");
        // The built-in navigator: Navit on the demo's town, or the simulated
        // component where Navit is not installed (scripts/run).
        core::WriteINI(settings, "GPS", "GPSModule", "1");
    }
    const std::string presets = core::appFile("presets.lst");
    if (!fs::exists(presets, ec)) {
        std::ofstream(presets) << "96.5:Demo FM\r\n100.7:Highway Radio\r\n103.3:Night Jazz\r\n";
        core::WriteINI(settings, "dlink_tuner", "enabled", "true");
    }
    // One small X program in the list of external programs.
    const std::string apps = core::appFile("apps.lst");
    if (!fs::exists(apps, ec)) {
        std::ofstream(apps, std::ios::binary) << "Clock|xclock|1|False|False\r\n";
    }
    return 0;
}
