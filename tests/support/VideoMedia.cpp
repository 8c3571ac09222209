/*
 * Makes small test media by composing ffmpeg and dvdauthor command lines and running them through
 * the shell with their output discarded. Paths and times pass through the quoting and formatting
 * helpers, and exit statuses decide success. A DVD takes three dependent steps: encode a stream,
 * author the title from it, then write the disc's top-level tables.
 */
#include "support/VideoMedia.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// Single quotes around a path for the shell.
std::string quoted(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string()) {
        // A single quote cannot be escaped inside single quotes, so the string is closed, an
        // escaped quote added and the string reopened: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

}  // namespace

bool haveFfmpeg() {
    return run("command -v ffmpeg");
}

bool haveDvdauthor() {
    return run("command -v dvdauthor");
}

bool writeVideoClip(const fs::path& file, double length, int width, int height, int fps) {
    std::ostringstream cmd;
    // The -g value equals fps, which puts keyframes at most one second apart.
    cmd << "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=" << width << 'x'
        << height << ":rate=" << fps << " -f lavfi -i sine=frequency=440:sample_rate=48000 -t "
        << seconds(length) << " -c:v libx264 -preset ultrafast -pix_fmt yuv420p -g " << fps
        << " -c:a aac -b:a 64k -shortest -movflags +faststart " << quoted(file);
    return run(cmd.str());
}

bool writeDvd(const fs::path& folder, double length, const std::vector<double>& chapterStarts) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path stream = folder / "title.mpg";
    std::ostringstream make;
    make << "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i testsrc=size=720x576:rate=25"
         << " -f lavfi -i sine=frequency=440:sample_rate=48000 -t " << seconds(length)
         << " -target pal-dvd -aspect 4:3 " << quoted(stream);
    if (!run(make.str())) {
        return false;
    }
    std::string chapters;
    for (double s : chapterStarts) {
        // Starts of 0 and 2.5 become 0.000,2.500.
        chapters += (chapters.empty() ? "" : ",") + seconds(s);
    }
    const std::string env = "VIDEO_FORMAT=PAL ";
    // The -T pass needs the title set from the first run, so it is skipped when that fails.
    const bool ok = run(env + "dvdauthor -o " + quoted(folder) + " -t -c " +
                        (chapters.empty() ? "0" : chapters) + " " + quoted(stream)) &&
                    run(env + "dvdauthor -o " + quoted(folder) + " -T");
    // The intermediate stream goes whether or not authoring worked; ec keeps a failed removal from
    // throwing.
    fs::remove(stream, ec);
    return ok && fs::is_directory(folder / "VIDEO_TS", ec);
}

}  // namespace testsupport
