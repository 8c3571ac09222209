/*
 * Builds the demo's media by writing command lines for ffmpeg and dvdauthor and running them, a
 * few at a time where they don't depend on each other. Music goes from the fixed catalogue through
 * synthesized WAV files in a scratch folder to tagged files in the album folders; covers are
 * finished before the encodes start, as some encodes read them. Videos and the DVD come straight
 * from ffmpeg's own test sources. Results are matched to files by index, so the lists of commands
 * and of files must grow in step.
 */
#include "demo_media.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "demo_tools.h"
#include "demo_tune.h"

namespace demo {

namespace fs = std::filesystem;

namespace {

// Also picks the format: Ogg means Vorbis in an .ogg file, the others, None included, an MP3.
enum class TagKind { Id3v23, Id3v24, Ogg, None };
enum class CoverPlace { InTag, InFolder, None };

struct Song {
    const char* file;  // without the extension
    const char* title;
    const char* artist;  // empty: the album's
    int track;
    int seconds;
    // Handed to writeTune; the seed differs from song to song, which is what varies the phrases.
    Tune tune;
};

struct Album {
    const char* folder;
    const char* artist;  // empty: a compilation, each song names its artist
    const char* title;
    const char* genre;
    const char* year;
    TagKind tags;
    CoverPlace cover;
    // The two ends of the cover's gradient, in ffmpeg's 0xRRGGBB form; left empty where cover is
    // None, as no picture is drawn then.
    const char* coverColours[2];
    std::vector<Song> songs;
};

// Track numbers run against the titles' alphabetical order, so a list in
// track order is told from one sorted by title at a glance.
const std::vector<Album>& catalogue() {
    // Built once, at the first call, and never changed, so makeMusic can walk it twice and rely on
    // the same indexes, and references into it stay valid.
    static const std::vector<Album> albums = {
        {"Demo Band/First Light",
         "Demo Band",
         "First Light",
         "Rock",
         "2019",
         TagKind::Id3v23,
         CoverPlace::InTag,
         {"0xd35400", "0x2c3e50"},
         {{"01 - Morning", "Morning", "", 1, 40, {261.6, 112, 1, 1}},
          {"02 - Highway", "Highway", "", 2, 34, {293.7, 132, 2, 1}},
          {"03 - Tunnel", "Tunnel", "", 3, 45, {220.0, 96, 3, 0}}}},
        {"Café Quartet/Late Night Café",
         "Café Quartet",
         "Late Night Café",
         "Jazz",
         "2021",
         TagKind::Id3v24,
         CoverPlace::InFolder,
         {"0x6c3483", "0x1b2631"},
         {{"01 Last Tram", "Last Tram", "", 1, 38, {196.0, 84, 4, 2}},
          {"02 Blue Hour", "Blue Hour", "", 2, 31, {246.9, 72, 5, 2}},
          {"03 Espresso", "Espresso", "", 3, 42, {329.6, 144, 6, 2}}}},
        {"Northern Lights/Open Road",
         "Northern Lights",
         "Open Road",
         "Ambient",
         "2020",
         TagKind::Ogg,
         CoverPlace::InFolder,
         {"0x117a65", "0x0b5345"},
         {{"01 Open Road", "Open Road", "", 1, 48, {174.6, 60, 7, 0}},
          {"02 Headlights", "Headlights", "", 2, 36, {349.2, 120, 8, 1}},
          {"03 Dawn Over the Fjord", "Dawn Over the Fjord", "", 3, 44, {207.7, 66, 9, 0}}}},
        {"Various Artists/Road Trip Mix",
         "",
         "Road Trip Mix",
         "Pop",
         "2022",
         TagKind::Id3v23,
         CoverPlace::InTag,
         {"0xf1c40f", "0xc0392b"},
         {{"01 Sunroof", "Sunroof", "Demo Band", 1, 33, {392.0, 126, 10, 1}},
          {"02 Rückspiegel", "Rückspiegel", "Café Quartet", 2, 30, {233.1, 100, 11, 2}},
          {"03 Exit 42", "Exit 42", "The Night Drivers", 3, 37, {277.2, 138, 12, 0}}}},
        {"Loose Tracks",
         "",
         "",
         "",
         "",
         TagKind::None,
         CoverPlace::None,
         {"", ""},
         {{"untitled take", "", "", 0, 32, {311.1, 90, 13, 1}}}},
    };
    return albums;
}

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A drawtext filter for `text` (no quote; a colon escaped with a backslash),
// or nothing when the font is missing.
std::string caption(const std::string& text, const std::string& place) {
    // The result starts with a comma because it is appended to a source filter as the next link of
    // its chain. Without the font it is empty and the chain is still valid, only without text.
    std::error_code ec;
    if (!fs::exists(kFont, ec)) {
        return {};
    }
    return std::string(",drawtext=fontfile=") + kFont + ":text='" + text +
           "':fontsize=26:fontcolor=white:box=1:boxcolor=black@0.5:boxborderw=6:" + place;
}

// The gradient runs from corner (0,0) to (300,300), so the colours change along the diagonal. The
// source has no end of its own; "-frames:v 1" stops it after one picture.
std::vector<std::string> coverCommand(const fs::path& file, const Album& album) {
    return ffmpegCommand({"-f", "lavfi", "-i",
                          std::string("gradients=s=300x300:nb_colors=2:c0=") + album.coverColours[0] +
                              ":c1=" + album.coverColours[1] + ":x0=0:y0=0:x1=300:y1=300" +
                              caption(album.title, "x=(w-tw)/2:y=(h-th)/2"),
                          "-frames:v", "1", "-q:v", "3", file.string()});
}

// "n/total" as ID3 frames write it; a Vorbis TRACKNUMBER is the number alone.
std::string trackText(const Album& album, const Song& song) {
    // Track 2 of an album of three gives "2/3" for an MP3 and "2" for Ogg.
    const std::string n = std::to_string(song.track);
    return album.tags == TagKind::Ogg ? n : n + "/" + std::to_string(album.songs.size());
}

std::vector<std::string> tagArguments(const Album& album, const Song& song) {
    // "Sunroof" names Demo Band itself; "Morning" has an empty artist and takes the album's.
    const std::string artist = *song.artist != '\0' ? song.artist : album.artist;
    std::vector<std::string> args = {
        "-metadata", std::string("title=") + song.title,  "-metadata", "artist=" + artist,
        "-metadata", std::string("album=") + album.title, "-metadata", "track=" + trackText(album, song),
        "-metadata", std::string("genre=") + album.genre, "-metadata", std::string("date=") + album.year};
    // The songs of a compilation differ in artist, so a common album artist and the compilation
    // mark are what tie them together.
    if (*album.artist == '\0') {
        args.insert(args.end(), {"-metadata", "album_artist=Various Artists", "-metadata", "compilation=1"});
    }
    return args;
}

// Encodes the tune with the album's kind of tag.
std::vector<std::string> encodeCommand(const fs::path& tune, const fs::path& file, const Album& album,
                                       const Song& song, const fs::path& cover) {
    std::vector<std::string> args = {"-i", tune.string()};
    // A picture is not embedded here even if `cover` is set: the Ogg album keeps its own in the
    // folder.
    if (album.tags == TagKind::Ogg) {
        args.insert(args.end(), {"-c:a", "libvorbis", "-q:a", "0"});
    } else {
        // An empty `cover` means the picture could not be made; the song is then encoded without
        // one. With a second input the streams are mapped by hand: the audio of input 0 and the
        // picture of input 1, copied as the JPEG it is and marked as attached, so that it counts
        // as a cover and not as a film.
        if (album.cover == CoverPlace::InTag && !cover.empty()) {
            args.insert(args.end(), {"-i", cover.string(), "-map", "0:a", "-map", "1:v", "-c:v", "copy",
                                     "-metadata:s:v", "title=Album cover", "-metadata:s:v",
                                     "comment=Cover (front)", "-disposition:v", "attached_pic"});
        }
        // No ID3v1 tag is added, so a reader finds the ID3v2 tag or nothing.
        args.insert(args.end(), {"-c:a", "libmp3lame", "-b:a", "48k", "-write_id3v1", "0"});
        // Leaving out the tag arguments is not enough for a bare file: the ID3v2 header is
        // switched off, metadata of the input is dropped, and bitexact keeps the muxer from adding
        // its own marks.
        if (album.tags == TagKind::None) {
            args.insert(args.end(), {"-id3v2_version", "0", "-map_metadata", "-1", "-fflags", "+bitexact"});
        } else {
            args.insert(args.end(), {"-id3v2_version", album.tags == TagKind::Id3v23 ? "3" : "4"});
        }
    }
    args.insert(args.end(), {"-ac", "1"});
    if (album.tags != TagKind::None) {
        const auto tags = tagArguments(album, song);
        args.insert(args.end(), tags.begin(), tags.end());
    }
    // ffmpeg applies options to the file named after them, so the output must come last.
    args.push_back(file.string());
    return ffmpegCommand(std::move(args));
}

// A scratch folder of this run, gone with it.
struct Scratch {
    // The process id in the name keeps two runs at the same time out of each other's files. A
    // folder that can't be created throws here, before any work is done.
    Scratch() : path(fs::temp_directory_path() / ("dx_make_demo." + std::to_string(::getpid()))) {
        fs::create_directories(path);
    }
    // The error code form keeps a failed removal from throwing out of the destructor.
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path path;
};

}  // namespace

// Works in three passes: draw the covers, write the tunes and encode them, then sort the results
// into songs made and WAV fallbacks. The scratch folder must outlive the last pass, which may
// still copy tunes out of it.
std::vector<fs::path> makeMusic(const fs::path& media, Lengths lengths) {
    Scratch scratch;
    // The covers first: the encodes take those that go into the tags.
    std::vector<std::vector<std::string>> covers;
    // One entry for each album, an empty path where it has no cover, so that the index is the same
    // as in the catalogue.
    std::vector<fs::path> coverFiles;
    for (const Album& album : catalogue()) {
        const fs::path folder = media / album.folder;
        // Made up front, as neither the cover nor the encode commands create folders.
        fs::create_directories(folder);
        fs::path cover;
        if (album.cover != CoverPlace::None) {
            // A cover for the tag is only an input of the encodes, so it stays in the scratch
            // folder, under the album's title; two such albums must not share a title.
            cover = album.cover == CoverPlace::InFolder ? folder / "Folder.jpg"
                                                        : scratch.path / (std::string(album.title) + ".jpg");
            covers.push_back(coverCommand(cover, album));
        }
        coverFiles.push_back(cover);
    }
    runAllQuietly(std::move(covers));

    struct Encode {
        fs::path tune, file;
    };
    std::vector<Encode> songs;
    std::vector<std::vector<std::string>> encodes;
    for (size_t a = 0; a < catalogue().size(); ++a) {
        const Album& album = catalogue()[a];
        std::error_code ec;
        // Looks for the file itself instead of the command's result; an album without a cover has
        // an empty path, which doesn't exist either.
        const fs::path cover = fs::exists(coverFiles[a], ec) ? coverFiles[a] : fs::path();
        for (const Song& song : album.songs) {
            // Numbered by the songs accepted so far. A tune that fails to write doesn't advance
            // the number, so the next one takes over its file name.
            const fs::path tune = scratch.path / ("tune" + std::to_string(songs.size()) + ".wav");
            if (!writeTune(tune, song.tune, lengths == Lengths::Full ? song.seconds : 3.0)) {
                continue;
            }
            const fs::path file = media / album.folder /
                                  (std::string(song.file) + (album.tags == TagKind::Ogg ? ".ogg" : ".mp3"));
            // Pushed together with its command, so encoded[i] below belongs to songs[i].
            songs.push_back({tune, file});
            encodes.push_back(encodeCommand(tune, file, album, song, cover));
        }
    }
    const std::vector<bool> encoded = runAllQuietly(std::move(encodes));

    std::vector<fs::path> made;
    bool told = false;
    for (size_t i = 0; i < songs.size(); ++i) {
        if (encoded[i]) {
            made.push_back(songs[i].file);
            continue;
        }
        if (!told) {
            std::fprintf(stderr,
                         "dx_make_demo: ffmpeg did not encode the tunes: they stay untagged WAV files\n");
            told = true;
        }
        std::error_code ec;
        // A failed encode can leave a partial file, which must not stand beside the WAV as a
        // second song.
        fs::remove(songs[i].file, ec);
        // "01 - Morning.mp3" becomes "01 - Morning.wav", the very file make_demo.cpp looks for to
        // have the library made anew on its next run. These songs are not added to `made`, so the
        // play lists don't name them.
        fs::copy_file(songs[i].tune, fs::path(songs[i].file).replace_extension(".wav"),
                      fs::copy_options::overwrite_existing, ec);
    }
    return made;
}

std::vector<fs::path> makeVideos(const fs::path& media, Lengths lengths) {
    // `pattern` is an ffmpeg source filter to which the caption is appended; the extension of
    // `file` picks the container.
    struct Clip {
        const char* file;
        const char* pattern;
        int seconds;
        const char* codec;
    };
    // A long one to watch the bars and the resume on, and a short one.
    const Clip clips[] = {
        {"Test Pattern.avi", "smptebars=size=320x240:rate=10", 75, "mpeg4"},
        {"Countdown.mpg", "testsrc=size=320x240:rate=25", 20, "mpeg1video"},
    };
    const fs::path folder = media / "Videos";
    fs::create_directories(folder);
    std::vector<fs::path> files;
    std::vector<std::vector<std::string>> commands;
    for (const Clip& clip : clips) {
        const int seconds = lengths == Lengths::Full ? clip.seconds : 3;
        files.push_back(folder / clip.file);
        // The running clock high up, clear of the player's bars.
        const std::string picture = clip.pattern + caption("%{pts\\:hms}", "x=(w-tw)/2:y=h/10");
        std::vector<std::string> args = {"-f", "lavfi", "-i", picture,
                                         "-f", "lavfi", "-i", "sine=frequency=330:sample_rate=22050"};
        // Both sources run without end, so "-t" is what ends the clip.
        args.insert(args.end(), {"-t", std::to_string(seconds), "-c:v", clip.codec, "-q:v", "6"});
        args.insert(args.end(), {"-c:a", "mp2", "-b:a", "64k", "-ac", "1", files.back().string()});
        commands.push_back(ffmpegCommand(std::move(args)));
    }
    const std::vector<bool> made = runAllQuietly(std::move(commands));
    std::vector<fs::path> out;
    for (size_t i = 0; i < files.size(); ++i) {
        if (made[i]) {
            out.push_back(files[i]);
        }
    }
    return out;
}

// Three steps that each need the one before: encode the title, have dvdauthor add it to the
// folder, then run dvdauthor again with "-T" to write the disc's table of contents. The first
// failure ends it with false, and what is in `folder` by then stays for the caller to remove.
bool makeDvd(const fs::path& folder, Lengths lengths) {
    Scratch scratch;
    const fs::path title = scratch.path / "title.mpg";
    const int seconds = lengths == Lengths::Full ? 20 : 3;
    const std::string picture =
        "smptebars=size=720x576:rate=25" + caption("DVD %{pts\\:hms}", "x=(w-tw)/2:y=h/10");
    // "-target pal-dvd" sets the codecs, rates and packing a PAL DVD asks for, which the 720x576
    // picture at 25 frames matches.
    if (!ffmpeg({"-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
                 "-t", std::to_string(seconds), "-target", "pal-dvd", "-aspect", "4:3", title.string()})) {
        return false;
    }
    ::setenv("VIDEO_FORMAT", "PAL", 1);
    // The second chapter starts halfway in whole seconds: "0,10" for 20 seconds, "0,1" for 3.
    const std::string chapters = "0," + std::to_string(seconds / 2);
    return runQuietly({"dvdauthor", "-o", folder.string(), "-t", "-c", chapters, title.string()}) &&
           runQuietly({"dvdauthor", "-o", folder.string(), "-T"});
}

}  // namespace demo
