// The video list and starting what plays: LoadPlaylist, Play and
// FindCurrentMovie.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/formnames.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "dbaccess/modDB.h"
#include "platform/media/VideoPlayer.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Error.h"
#include "players/video/playmovie.h"
#include "shell/screens/StartUpServices.h"

namespace players {

namespace {

// The caption of a movie: its title, after its artist when it has one.
std::string titleOf(const std::string& path) {
    // A failing lookup throws out of here, and playFile then shows the path.
    const tagreader::TagInfo tag = library::GetDBTag(path);
    return tag.Artist.empty() ? tag.Title : tag.Artist + " - " + tag.Title;
}

}  // namespace

// Fills MovieList and turns Listpos, a number from 1, into MovieFileName for Play. Without a list
// it calls doquit, and ReShow sees Quitting and stops there.
void playmovie::LoadPlaylist() {
    if (!core::FileExists(PlaylistFilename)) {
        doquit();
        return;
    }
    core::trap("There has been an error in PlayMovie.LoadPlaylist", [&] {
        const std::optional<std::string> text =
            profile::readFileText(profile::resolveFileName(PlaylistFilename));
        if (!text) {
            // Thrown before the list is cleared, so a failed read leaves MovieList and
            // MovieFileName as they were.
            throw runtime::Error(runtime::err::kFileNotFound, "File not found: " + PlaylistFilename);
        }
        MovieList.clear();
        core::TextLines lines(*text);
        while (const std::optional<std::string_view> line = lines.next()) {
            const std::string path(*line);
            if (core::FileExists(path)) {
                // Only files that exist are kept, so positions in MovieList can differ from line
                // numbers in the list.
                MovieList.push_back(path);
            } else if (int64_t(MovieList.size()) == int64_t{Listpos} - 1) {
                // The entry the number named has gone: the next one plays
                // from its start.
                ResumePlaying = false;
            }
        }
        if (MovieList.empty()) {
            // An empty name makes Play start no file.
            MovieFileName.clear();
        } else if (Listpos < 1 || size_t(Listpos) > MovieList.size()) {
            // A number that names no entry starts the first one afresh.
            MovieFileName = MovieList.front();
            ResumePlaying = false;
        } else {
            MovieFileName = MovieList[size_t(Listpos) - 1];
        }
    });
}

// The file branch runs after the trap, so its errors reach the caller. The return in the disc
// branch leaves only the lambda, and playsFile stays false.
void playmovie::Play() {
    bool playsFile = false;
    core::trap("There has been an error in PlayMovie.Play", [&] {
        if (auto* start = shell::startUpServices()) {
            start->ClearBuff();
        }
        showPlayButton(PausePic);
        Paused = false;
        if (PlayDVD) {
            lbFileTitle.setCaption("DVD");
            DVD1.setdvd(true);
            if (DVD1.Play() == 0) {
                core::WriteDebugLog("No valid DVD codec detected.");
            }
            return;
        }
        playsFile = !MovieFileName.empty();
    });
    if (playsFile) {
        playFile();
    }
}

void playmovie::playFile() {
    media::VideoPlayer& player = MediaPlayer1.player();
    auto fromTheRedraw = [&] {
        lbFileTitle.Refresh();
        player.setFileName(MovieFileName);
        // The position is set after the file name and before play, then cleared, so a later Play
        // starts at the beginning.
        if (ResumePlaying && CurrentPosition != 0 && core::settings().DoResume) {
            player.setCurrentPosition(CurrentPosition);
            ResumePlaying = false;
            CurrentPosition = 0;
        }
        player.play();
        FindCurrentMovie();
    };
    try {
        lbFileTitle.setCaption(titleOf(MovieFileName));
        fromTheRedraw();
    } catch (const std::exception&) {
        // The path stands for the title; a second failure is the caller's.
        lbFileTitle.setCaption(MovieFileName);
        // The whole sequence runs again, file name included, because the first try may have failed
        // at any of its steps.
        fromTheRedraw();
    }
}

// The first match counts, so a file listed twice gets the earlier index. Without a match Listpos
// and its flag both stay, and still agree.
void playmovie::FindCurrentMovie() {
    const auto found = std::find(MovieList.begin(), MovieList.end(), MovieFileName);
    if (found != MovieList.end()) {
        // The third movie's number 3 becomes index 2 here. The flag tells SaveVideoData to add the
        // 1 back, so it must change together with Listpos.
        Listpos = int16_t(found - MovieList.begin());
        ListposIsIndex = true;
    }
}

}  // namespace players
