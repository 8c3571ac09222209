#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace library {

// One line of a play queue or saved play list, by what it is. The players'
// reading rules start from this.
enum class QueueLineKind {
    Extended,  // "#EXT...": skipped, and not counted
    Query,     // "# SELECT ...": a query over the Media table
    CdTrack,   // ends in ".CDA" (any letter case): a CD audio track
    Title,     // any other line beginning with "#": the title line, a comment
    Path,      // anything else: the path of a file (an empty line too)
};

struct QueueLine {
    QueueLineKind kind = QueueLineKind::Path;
    // The whole line as read.
    std::string_view line;
    // Query: the text after the first two characters; Title: the text after
    // "#" and one blank; otherwise the whole line.
    std::string_view text;
    // Query: whether it may run (isSingleSelect).
    bool runnable = false;
};

QueueLine classifyQueueLine(std::string_view line) noexcept;

// The lines of a queue's text, classified, in file order.
std::vector<QueueLine> parseQueue(std::string_view text);

// One row of the audio player's list.
struct QueueTrack {
    // The running number shown when the list is numbered: it counts every
    // line but "#EXT" lines (and each row of a query), so a title line
    // makes the first track number 2.
    int32_t number = 0;
    std::string path;
    std::string artist;
    std::string title;
};

struct AudioQueue {
    std::vector<QueueTrack> tracks;  // the list rows, in order
    // The entry numbered TrackNo gave no row (a missing file, the title
    // line): the saved position must not be resumed.
    bool resumeLost = false;
};

// Reads a queue for the audio player (PlaylistFile, TrackNo) by the reading
// rules: "#EXT" lines are skipped; while the database is Ready, a query line
// that is one SELECT runs on dbRS (", MediaType" added when missing), its
// audio rows whose file exists become the tracks, and the rest of the file
// is not read; a query line that is not one SELECT is skipped and logged
// ("Play list query skipped, not a single SELECT: " and the query); a query
// that fails empties the tracks read so far and reading goes on; a ".CDA"
// line is "CD Audio Track #" and its number; a line naming an existing file
// is a track tagged by GetDBTag; other lines give no row. nullopt when the
// file cannot be read.
std::optional<AudioQueue> readAudioQueue(const std::string& path, int32_t trackNo);

struct VideoQueue {
    std::vector<std::string> files;  // the lines that name existing files
    // A missing file stood where the Listpos-th file would be.
    bool resumeLost = false;
};

// Reads a queue for the video player (PlaylistFilename, Listpos): every line
// that names an existing file, in order. nullopt when the file cannot be
// read (the player leaves).
std::optional<VideoQueue> readVideoQueue(const std::string& path, int32_t listpos);

}  // namespace library
