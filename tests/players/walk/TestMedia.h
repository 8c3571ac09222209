#pragma once

// Songs and a cover picture made at test time with ffmpeg: real audio that the player program decodes, tags
// the tag reader and the database pass read. Nothing is downloaded.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testmedia {

namespace fs = std::filesystem;

// Runs ffmpeg quietly with these arguments; true when it succeeded.
inline bool ffmpeg(std::vector<std::string> args) {
    args.insert(args.begin(), {"ffmpeg", "-nostdin", "-v", "error", "-y"});
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execvp("ffmpeg", argv.data());
        ::_exit(127);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline bool available() {
    return ffmpeg({"-version"});
}

// A JPEG of about 100 KB.
inline bool cover(const fs::path& file) {
    fs::create_directories(file.parent_path());
    return ffmpeg({"-f", "lavfi", "-i", "mandelbrot=size=560x560:end_pts=1", "-frames:v", "1", "-q:v", "2",
                   file.string()});
}

struct Song {
    Song(std::string title_, std::string artist_, std::string album_, int track_, int seconds_, int hertz_,
         fs::path cover_ = {})
        : title(std::move(title_)),
          artist(std::move(artist_)),
          album(std::move(album_)),
          track(track_),
          seconds(seconds_),
          hertz(hertz_),
          cover(std::move(cover_)) {}
    std::string title, artist, album;
    int track = 1;
    int seconds = 20;
    int hertz = 440;
    fs::path cover;  // embedded as the tag's front cover when set
};

// An MP3 with an ID3v2.3 tag (and the cover as its attached picture).
inline bool mp3(const fs::path& file, const Song& s) {
    fs::create_directories(file.parent_path());
    std::vector<std::string> args = {"-f", "lavfi", "-i",
                                     "sine=frequency=" + std::to_string(s.hertz) +
                                         ":duration=" + std::to_string(s.seconds) + ":sample_rate=22050"};
    if (!s.cover.empty()) {
        args.insert(args.end(), {"-i", s.cover.string(), "-map", "0:a", "-map", "1:v", "-c:v", "copy",
                                 "-metadata:s:v", "title=Album cover", "-metadata:s:v",
                                 "comment=Cover (front)", "-disposition:v", "attached_pic"});
    }
    args.insert(args.end(),
                {"-c:a", "libmp3lame", "-b:a", "32k", "-ac", "1", "-id3v2_version", "3", "-metadata",
                 "title=" + s.title, "-metadata", "artist=" + s.artist, "-metadata", "album=" + s.album,
                 "-metadata", "track=" + std::to_string(s.track), "-metadata", "genre=Rock", file.string()});
    return ffmpeg(args);
}

}  // namespace testmedia
