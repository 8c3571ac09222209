// The audio player at 1280 x 720 with the default skin and a fake player
// program: a cover of about 100 KB (a JPEG made by ffmpeg) read, decoded and
// drawn in the cover box, from the track's tag and from its folder, target
// at most 20 ms; and a track change by the driver (MoveAhead, runok on
// another row) to the now-playing texts and the cover painted, target at
// most 100 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "StatusFixture.h"
#include "core/settings.h"
#include "playerlink/protocol.h"

namespace {

namespace fs = std::filesystem;

// A noisy 500 x 500 picture compresses to about 100 KB.
std::string coverJpeg(const fs::path& folder) {
    const fs::path file = folder / "made.jpg";
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i \"cellauto=s=500x500:rule=110:random_seed=1\" "
        "-frames:v 1 -q:v 16 \"" +
        file.string() + "\"";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The box where the 1280 x 720 layout puts it, beside the list.
void placeBox(players::playmp3& player) {
    player.imgCoverArt.move({60, 170, 360, 360});
}

void coverArt(benchmark::State& state) {
    const bool fromTag = state.range(0) != 0;
    testsupport::StatusFixture p({1280, 720});
    const std::string jpeg = coverJpeg(p.f.folder.path());
    if (jpeg.empty()) {
        state.SkipWithError("ffmpeg could not make the picture");
        return;
    }
    placeBox(*p.player);
    p.player->MediaType = 3;
    p.player->VolumeSerial = 0;
    const fs::path album = p.media() / "Album";
    fs::create_directories(album);
    const fs::path track = album / "01.mp3";
    std::ofstream(track, std::ios::binary)
        << testsupport::mp3WithPicture("Title", "Artist", fromTag ? jpeg : "");
    if (!fromTag) {
        std::ofstream(album / "folder.jpg", std::ios::binary) << jpeg;
    }
    for (auto _ : state) {
        p.player->ShowCoverArt(track.string());
        benchmark::DoNotOptimize(p.player->imgCoverArt.surface().pixel(180, 180));
    }
    state.counters["KB"] = double(jpeg.size()) / 1024.0;
    state.SetLabel(fromTag ? "from the tag" : "from the folder");
}

// The driver changes the track: MoveAhead (0) or runok on another row (1),
// each to the now-playing texts and the cover painted.
void trackChange(benchmark::State& state) {
    const bool byRunok = state.range(0) != 0;
    testsupport::StatusFixture p({1280, 720});
    const std::string jpeg = coverJpeg(p.f.folder.path());
    if (jpeg.empty()) {
        state.SkipWithError("ffmpeg could not make the picture");
        return;
    }
    placeBox(*p.player);
    p.player->MediaType = 3;
    p.player->VolumeSerial = 0;
    std::vector<std::string> files;
    for (int i = 0; i < 2; ++i) {
        const fs::path track = p.media() / "Album" / ("0" + std::to_string(i) + ".mp3");
        fs::create_directories(track.parent_path());
        std::ofstream(track, std::ios::binary)
            << testsupport::mp3WithPicture("Title " + std::to_string(i), "Artist", jpeg);
        files.push_back(track.string());
    }
    p.rows(files);
    p.dxamp.entries = 2;
    p.dxamp.state = dxamp::kStatePlaying;
    int row = 0;
    for (auto _ : state) {
        if (byRunok) {
            row = 1 - row;
            p.player->UCListBox.SelectItem(row);
            p.player->runok();
        } else {
            // Back on the first entry, so that next has one to go to.
            state.PauseTiming();
            p.dxamp.listPosition = 0;
            state.ResumeTiming();
            p.player->MoveAhead();
        }
        p.f.desktop.repaintNow();
        benchmark::DoNotOptimize(p.f.desktop.frame().pixel(0, 0));
    }
    if (p.player->UCListBox.CurrentSong != (byRunok ? row : 1)) {
        state.SkipWithError("the track did not change");
    }
    state.SetLabel(byRunok ? "runok on another row to texts and cover painted (fake player program)"
                           : "MoveAhead to texts and cover painted (fake player program)");
}

BENCHMARK(coverArt)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(trackChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
