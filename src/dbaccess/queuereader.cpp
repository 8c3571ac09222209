/*
 * Reads list files back into audio tracks, videos, radio presets and channel numbers. Each reader
 * loads a text of bounded size and walks its lines; a file that can't be read gives nullopt, while
 * a list with no usable line gives an empty result. An audio list may hold a query line, which
 * runs read-only on the shared connection and recordset of modDB, and whose rows then end the
 * list. Audio row numbers follow the lines, not the tracks found, and resumeLost reports that a
 * missing entry may have moved the start row.
 */
#include "dbaccess/queuereader.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/fatal.h"
#include "core/ini.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "dbaccess/modDB.h"
#include "dbaccess/queuesql.h"
#include "mediadb/mediatype.h"
#include "platform/ado/Connection.h"
#include "platform/event/Clock.h"
#include "platform/profile/ListFile.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"
#include "radio/fmband.h"

namespace library {

namespace {

// Matched exactly, with capitals and one blank: "# select" is read as a title line.
constexpr std::string_view kQueryPrefix = "# SELECT";
// The longest text or blob a list's query may make: far past any path or tag.
constexpr size_t kMaxQueryValue = 1024 * 1024;

// Looks at the last four characters only, so a CD track is known by its name without a disc being
// looked at.
bool endsWithCda(std::string_view line) noexcept {
    return line.size() >= 4 && runtime::equalsIgnoreCase(line.substr(line.size() - 4), ".CDA");
}

// A track is a file the player program can open: a folder or a device
// named on a line is no track, though it exists.
bool namesTrackFile(const std::string& path) {
    // With an error code the test does not throw; a path that can't be examined counts as no
    // track.
    std::error_code ec;
    return core::FileExists(path) && std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> readQueueFile(const std::string& path) {
    return readBoundedList(profile::resolveFileName(path).string());
}

// Runs a query line's query and gives its audio rows, numbered from n.
// Throws runtime::Error; nothing is kept of a query that fails.
std::vector<QueueTrack> queryRows(const std::string& sql, int64_t startRow, int32_t& n, bool& resumeLost,
                                  size_t rowsBefore, const event::Clock& clock, bool& cut) {
    const std::string& mediaDir = core::settings().MediaDir;
    ado::Recordset& rs = dbRS();
    if (rs.State() == ado::adStateOpen) {
        rs.Close();
    }
    // The text comes from a list file: it may read the library, never
    // write, and costs no more than a list of files would.
    ado::QueryBounds bounds;
    bounds.tables = {"Media", "Genres"};
    bounds.maxRows = profile::kMaxListEntries;
    bounds.maxLength = kMaxQueryValue;
    bounds.timeLimit = kQueueQueryTime;
    bounds.clock = &clock;
    rs.OpenReadOnly(sql, dbConn(), bounds);
    cut = rs.rowsCut();
    std::vector<QueueTrack> rows;
    // Numbering and loss are counted in local copies and handed over after the last row, so a
    // query that throws halfway leaves the caller's n and resumeLost as they were.
    int32_t number = n;
    bool lost = false;
    if (!rs.bof()) {
        for (; !rs.eof(); rs.MoveNext()) {
            // Paths are stored as the file system names them.
            std::string file = mediaDir + rs.Fields("Path").toString();
            const bool audio = rs.Fields("MediaType").toLong() == mediadb::code(mediadb::DbMediaType::Audio);
            if (audio && namesTrackFile(file)) {
                rows.push_back({number, std::move(file), UnFixQuotes(rs.Fields("Artist").toString()),
                                UnFixQuotes(rs.Fields("Title").toString())});
                // Only rows that are kept take a number, unlike the lines of a list, where a
                // missing file uses one up.
                ++number;
            } else if (audio && static_cast<int64_t>(rowsBefore + rows.size()) <= startRow) {
                // With startRow 4 and four tracks so far, the missing row would have been the
                // fifth, the start track itself, so the place is lost. With five tracks so far the
                // start track is already in place and a later gap does not matter.
                lost = true;  // a track gone from where the start row was counted
            }
        }
    }
    rs.Close();
    n = number;
    resumeLost = resumeLost || lost;
    return rows;
}

// Used after a query has thrown, which can leave the shared recordset open halfway through its
// rows.
void closeQuery() noexcept {
    if (dbRS().State() == ado::adStateOpen) {
        dbRS().Close();
    }
}

// Leaves value alone on failure. Infinity and NaN are failures too, since the caller goes on to
// round, compare and cast. A fraction passes; rounding it is the caller's part.
bool parseWhole(std::string_view text, double& value) {
    static const runtime::NumberStyle kPoint{};
    const std::optional<double> parsed = runtime::parseNumber(text, kPoint);
    if (!parsed || !std::isfinite(*parsed)) {
        return false;
    }
    value = *parsed;
    return true;
}

}  // namespace

// The order of the tests settles lines that fit several kinds: a "#EXT" line stays one even if it
// ends in .cda, and "# Best of.cda" is a CD track, not a title. The result holds views into the
// line, so the text behind it must stay alive.
QueueLine classifyQueueLine(std::string_view line) noexcept {
    QueueLine out;
    out.line = line;
    out.text = line;
    if (line.starts_with("#EXT")) {
        out.kind = QueueLineKind::Extended;
    } else if (line.starts_with(kQueryPrefix)) {
        out.kind = QueueLineKind::Query;
        // Drops the "# " so the text begins at SELECT. The whole line stays in out.line, which the
        // audio reader falls back on when the query gives nothing.
        out.text = line.substr(2);
        out.runnable = isSingleSelect(out.text);
    } else if (endsWithCda(line)) {
        out.kind = QueueLineKind::CdTrack;
    } else if (line.starts_with('#')) {
        out.kind = QueueLineKind::Title;
        // Both "# Jazz" and "#Jazz" give "Jazz"; of several blanks only the first is dropped.
        out.text = line.substr(line.starts_with("# ") ? 2 : 1);
    }
    return out;
}

// Each entry points into the text given, so the lines can't be used after it is gone.
std::vector<QueueLine> parseQueue(std::string_view text) {
    std::vector<QueueLine> lines;
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        lines.push_back(classifyQueueLine(*line));
    }
    return lines;
}

std::optional<AudioQueue> readAudioQueue(const std::string& path, int32_t trackNo,
                                         const event::Clock& clock) {
    const std::optional<std::string> text = readQueueFile(path);
    if (!text) {
        return std::nullopt;
    }
    AudioQueue queue = readAudioQueueText(*text, trackNo, clock);
    // The text reader knows no file name, so the cut is logged here, where the path is at hand.
    if (queue.entriesCut) {
        logListEntriesCut(path);
    }
    return queue;
}

std::optional<std::string> readBoundedList(const std::string& path) {
    std::optional<profile::ListFileText> list = profile::readListFileText(path);
    if (!list) {
        return std::nullopt;
    }
    // A file past the byte bound is still used: the part that was read is returned and the cut is
    // only logged.
    if (list->cut) {
        core::WriteDebugLog("Play list cut at " + std::to_string(profile::kMaxListFileBytes) +
                            " bytes: " + path);
    }
    return std::move(list->text);
}

void logListEntriesCut(const std::string& path) {
    core::WriteDebugLog("Play list cut at " + std::to_string(profile::kMaxListEntries) + " entries: " + path);
}

AudioQueue readAudioQueueText(std::string_view text, int32_t trackNo, const event::Clock& clock) {
    const bool dbReady = core::settings().DBStatus == core::dbstatus::kReady;
    // TrackNo 0 or less has no start row to move.
    const int64_t startRow = int64_t{trackNo} - 1;
    AudioQueue queue;
    int32_t n = 1;
    // A line that gives no row still takes its number; one that should have
    // given rows moves every row after it.
    auto noRow = [&](bool shouldHaveRows) {
        // TrackNo 3 makes startRow 2. A file missing after two tracks or fewer would have stood at
        // or before the start track, so the place is lost; after three tracks the start track is
        // already in the list.
        if (shouldHaveRows && static_cast<int64_t>(queue.tracks.size()) <= startRow) {
            queue.resumeLost = true;
        }
        ++n;
    };
    // Every line that names a file costs a file check and a tag lookup.
    size_t entries = 0;
    // Tests before it counts, so exactly kMaxListEntries entries pass: with a bound of 3, the
    // fourth call is the first to return true.
    auto pastBound = [&] {
        queue.entriesCut = entries == profile::kMaxListEntries;
        ++entries;
        return queue.entriesCut;
    };
    // The number comes from the line's place, not from the file name: Track05.cda met while n is 2
    // is shown as "CD Audio Track #2". That label goes where other tracks have their artist, and
    // the title stays empty.
    auto cdTrack = [&](std::string_view line) {
        queue.tracks.push_back({n, std::string(line), "CD Audio Track #" + std::to_string(n), {}});
        ++n;
    };
    for (const QueueLine& line : parseQueue(text)) {
        switch (line.kind) {
            case QueueLineKind::Extended:
                // These lines take no number, so they don't shift the rows after them.
                continue;
            case QueueLineKind::Query: {
                if (dbReady) {
                    if (!line.runnable) {
                        core::WriteDebugLog("Play list query skipped, not a single SELECT: " +
                                            std::string(line.text));
                    } else if (const std::optional<std::string> sql = withMediaTypeColumn(line.text)) {
                        // The rewritten query is run, since queryRows reads the MediaType column
                        // of each row; the log below shows the text as the list had it.
                        try {
                            std::vector<QueueTrack> rows =
                                queryRows(*sql, startRow, n, queue.resumeLost, queue.tracks.size(), clock,
                                          queue.entriesCut);
                            queue.tracks.insert(queue.tracks.end(), std::make_move_iterator(rows.begin()),
                                                std::make_move_iterator(rows.end()));
                            // A query that ran ends the reading. Rows from lines before it stay in
                            // front, and lines after it are not looked at.
                            return queue;
                        } catch (const std::exception& e) {
                            closeQuery();
                            core::WriteDebugLog(
                                "Play list query failed: " + core::asRuntimeError(e).description() + ": " +
                                std::string(line.text));
                        }
                    }
                }
                // Not Ready, refused or failed: the line is read by the other
                // rules, and the rows before it stay.
                if (endsWithCda(line.line)) {
                    cdTrack(line.line);
                } else {
                    // A query that gave nothing counts as one missing row, whatever number of rows
                    // it would have brought.
                    noRow(true);
                }
                continue;
            }
            case QueueLineKind::CdTrack:
                if (pastBound()) {
                    return queue;
                }
                cdTrack(line.line);
                continue;
            case QueueLineKind::Title:
                // A title takes a number but names no track, so it can't cost the start row.
                noRow(false);
                continue;
            case QueueLineKind::Path: {
                // An empty line names no file: nothing is missing there.
                const std::string file(line.line);
                // Empty lines cost no file check and are let past without counting towards the
                // bound.
                if (!file.empty() && pastBound()) {
                    return queue;
                }
                if (file.empty() || !namesTrackFile(file)) {
                    noRow(!file.empty());
                    continue;
                }
                // GetDBTag may use the shared recordset. No list query is open by now: a finished
                // one has returned already and a failed one was closed.
                tagreader::TagInfo tag = GetDBTag(file);
                queue.tracks.push_back({n, file, std::move(tag.Artist), std::move(tag.Title)});
                ++n;
                continue;
            }
        }
    }
    return queue;
}

std::optional<PresetLineFields> splitPresetLine(std::string_view line) noexcept {
    // The first colon splits, so a label may hold more of them: "101.1: Rock: Live" gives "101.1"
    // and " Rock: Live", with the label's leading blank kept.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return PresetLineFields{runtime::trimBlanks(line.substr(0, colon)), line.substr(colon + 1)};
}

std::optional<FmPreset> parsePresetLine(std::string_view line) {
    // Trimming the whole line first also removes blanks at the end of the label, which
    // splitPresetLine would keep.
    const std::optional<PresetLineFields> fields = splitPresetLine(runtime::trimBlanks(line));
    if (!fields) {
        return std::nullopt;
    }
    FmPreset preset;
    // The text is kept as the file has it beside the parsed number, so a comma in it stays a
    // comma.
    preset.freqText = std::string(fields->frequency);
    // Lines added under a comma locale hold a comma.
    const std::optional<double> mhz = radio::ParseFrequency(preset.freqText);
    if (!mhz || !std::isfinite(*mhz)) {
        return std::nullopt;
    }
    preset.freq = *mhz;
    preset.label = std::string(fields->label);
    return preset;
}

std::vector<FmPreset> parsePresets(std::string_view text, double minfreq, double maxfreq) {
    std::vector<FmPreset> presets;
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        std::optional<FmPreset> preset = parsePresetLine(*line);
        // The band's ends are stations too: the tuner reaches them.
        if (preset && preset->freq >= minfreq && preset->freq <= maxfreq) {
            presets.push_back(std::move(*preset));
        }
    }
    return presets;
}

std::optional<std::vector<FmPreset>> readPresets(const std::string& path, double minfreq, double maxfreq) {
    const std::optional<std::string> text = readQueueFile(path);
    if (!text) {
        return std::nullopt;
    }
    return parsePresets(*text, minfreq, maxfreq);
}

std::optional<int16_t> parseXmChannelLine(std::string_view line) {
    double value = 0;
    if (!parseWhole(runtime::trimBlanks(line), value)) {
        return std::nullopt;
    }
    // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. The range is checked on
    // the rounded number before the cast, so a huge value is turned down instead of being cast.
    const double channel = runtime::roundHalfEven(value);
    if (channel < kFirstXmChannel || channel > kLastXmChannel) {
        return std::nullopt;
    }
    return static_cast<int16_t>(channel);
}

// Lines that give no channel are dropped without a trace in the result. Order and duplicates stay
// as in the text.
std::vector<int16_t> parseXmChannels(std::string_view text) {
    std::vector<int16_t> channels;
    core::TextLines walk(text);
    while (auto line = walk.next()) {
        if (const std::optional<int16_t> channel = parseXmChannelLine(*line)) {
            channels.push_back(*channel);
        }
    }
    return channels;
}

std::optional<std::vector<int16_t>> readXmChannels(const std::string& path) {
    const std::optional<std::string> text = readQueueFile(path);
    if (!text) {
        return std::nullopt;
    }
    return parseXmChannels(*text);
}

std::optional<VideoQueue> readVideoQueue(const std::string& path, int32_t listpos) {
    const std::optional<std::string> text = readQueueFile(path);
    if (!text) {
        return std::nullopt;
    }
    VideoQueue queue;
    core::TextLines walk(*text);
    // Counts each line, blank and missing ones included, so the bound limits the file checks and
    // not just the files found. Past it, the files found so far are still returned.
    for (size_t lines = 0; auto line = walk.next(); ++lines) {
        if (lines == profile::kMaxListEntries) {
            logListEntriesCut(path);
            break;
        }
        std::string file(*line);
        if (core::FileExists(file)) {
            queue.files.push_back(std::move(file));
        } else if (static_cast<int64_t>(queue.files.size()) == int64_t{listpos} - 1) {
            queue.resumeLost = true;
        }
    }
    return queue;
}

}  // namespace library
