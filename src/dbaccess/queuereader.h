#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace event {
class Clock;
}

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
    // Reading stopped at the list entry bound (profile::kMaxListEntries
    // lines naming files or CD tracks).
    bool entriesCut = false;
    // A line that should have given rows gave none (a missing file, a query
    // while the database is not Ready, a query that failed or was refused)
    // before the start row was reached: the rows after it moved up, so the
    // saved position belongs to another track.
    bool resumeLost = false;
};

// Reads a queue for the audio player (PlaylistFile, TrackNo) by the reading
// rules: "#EXT" lines are skipped; while the database is Ready, a query line
// runs on dbRS (", MediaType" added when missing) when it is one SELECT that
// changes nothing, its audio rows whose file exists become the tracks, and
// the rest of the file is not read; a query line that is not one SELECT is
// logged ("Play list query skipped, not a single SELECT: " and the query)
// and, like a query that fails, gives no row, keeps the tracks read so far,
// and reading goes on; a ".CDA" line is "CD Audio Track #" and its number;
// a line naming an existing file is a track tagged by GetDBTag; other lines
// give no row. Row TrackNo - 1 is the start row. nullopt when the file
// cannot be read. Past the list bounds the rest is not read, and logged.
// A query line reads only the Media and Genres tables with harmless
// functions, gives at most the list's entry bound of rows, and is stopped
// (as a query that fails, and logged) after kQueueQueryTime on `clock`.
std::optional<AudioQueue> readAudioQueue(const std::string& path, int32_t trackNo, const event::Clock& clock);
// The same over the text of a queue.
AudioQueue readAudioQueueText(std::string_view text, int32_t trackNo, const event::Clock& clock);

inline constexpr std::chrono::milliseconds kQueueQueryTime{2000};

// One FM preset of presets.lst: "frequency:label" a line.
struct FmPreset {
    std::string freqText;  // the text before the first colon, as written
    std::string label;     // the text after it
    double freq = 0;       // MHz
};

// The two fields of a presets.lst line: the frequency is the text before
// the first colon without the blanks around it, the label everything after
// it as written (it may be empty or hold more colons). nullopt for a line
// without a colon, which holds no station.
struct PresetLineFields {
    std::string_view frequency;
    std::string_view label;
};
std::optional<PresetLineFields> splitPresetLine(std::string_view line) noexcept;

// A preset line as the tuner reads it, blanks around it ignored; nullopt
// for a line without a colon or whose frequency is no number ("." or ","
// as the point).
std::optional<FmPreset> parsePresetLine(std::string_view line);
// The presets from minfreq to maxfreq, both included, in file order.
std::vector<FmPreset> parsePresets(std::string_view text, double minfreq, double maxfreq);
// nullopt when the file cannot be read.
std::optional<std::vector<FmPreset>> readPresets(const std::string& path, double minfreq, double maxfreq);

// The channels of the XM channel table.
inline constexpr int16_t kFirstXmChannel = 0;
inline constexpr int16_t kLastXmChannel = 255;

// A line of an XM channel list, blanks around it ignored: a number of the
// table's range (a fraction rounds as the whole-number conversion does);
// nullopt for anything else.
std::optional<int16_t> parseXmChannelLine(std::string_view line);
// The channel numbers of a list, in file order.
std::vector<int16_t> parseXmChannels(std::string_view text);
// nullopt when the file cannot be read.
std::optional<std::vector<int16_t>> readXmChannels(const std::string& path);

// The text of a play list or queue file, cut at the list file bound with a
// log line; nullopt when it cannot be read.
std::optional<std::string> readBoundedList(const std::string& path);
// The log line of a list cut at the entry bound.
void logListEntriesCut(const std::string& path);

struct VideoQueue {
    std::vector<std::string> files;  // the lines that name existing files
    // A missing file stood where the Listpos-th file would be.
    bool resumeLost = false;
};

// Reads a queue for the video player (PlaylistFilename, Listpos): every line
// that names an existing file, in order, up to the list bounds. nullopt when the file cannot be
// read (the player leaves).
std::optional<VideoQueue> readVideoQueue(const std::string& path, int32_t listpos);

}  // namespace library
