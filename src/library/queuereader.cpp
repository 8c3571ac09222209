/*
 * Turns a play queue's text into rows for the audio and video players. The audio reader classifies
 * the lines, then walks them with a running number that it compares with trackNo to learn whether
 * the entry to resume is gone; a query that succeeds ends that walk. The video reader skips the
 * classification and tests each line as a file path.
 */
#include "library/queuereader.h"

#include "core/dbstatus.h"
#include "core/debuglog.h"
#include "core/ini.h"
#include "core/settings.h"
#include "library/modDB.h"
#include "library/queuesql.h"
#include "library/textlines.h"
#include "platform/ado/Connection.h"
#include "platform/profile/ProfileFile.h"
#include "platform/runtime/Convert.h"

namespace library {

namespace {

constexpr std::string_view kQueryPrefix = "# SELECT";

bool endsWithCda(std::string_view line) noexcept {
    return line.size() >= 4 && runtime::equalsIgnoreCase(line.substr(line.size() - 4), ".CDA");
}

std::optional<std::string> readQueueFile(const std::string& path) {
    return profile::readFileText(profile::resolveFileName(path));
}

// Runs a query line's query and adds its audio rows. Throws runtime::Error;
// rows added before the error are the caller's to drop.
void addQueryRows(const std::string& sql, int32_t trackNo, int32_t& n, AudioQueue& queue) {
    const std::string& mediaDir = core::settings().MediaDir;
    ado::Recordset& rs = dbRS();
    // The recordset is shared through dbRS, so one left open by an earlier use is closed before
    // the new query opens.
    if (rs.State() == ado::adStateOpen) {
        rs.Close();
    }
    rs.Open(sql, dbConn(), ado::adOpenDynamic);
    if (!rs.bof()) {
        for (; !rs.eof(); rs.MoveNext()) {
            // Paths are stored as the file system names them.
            std::string file = mediaDir + rs.Fields("Path").toString();
            // A rejected row, with its file missing or another media type, takes no number, unlike
            // a rejected line of the file. If n stands at trackNo then, resumeLost is set, except
            // at number 1.
            if (core::FileExists(file) && rs.Fields("MediaType").toLong() == 1) {
                queue.tracks.push_back({n, std::move(file), UnFixQuotes(rs.Fields("Artist").toString()),
                                        UnFixQuotes(rs.Fields("Title").toString())});
                ++n;
            } else if (n == trackNo && n != 1) {
                queue.resumeLost = true;
            }
        }
    }
    rs.Close();
}

}  // namespace

// The order of the tests decides: a "# SELECT" line ending in ".CDA" is a Query, and "# x.cda" is
// a CdTrack, not a Title. The result's views point into the caller's text, which must outlive
// them; the same holds for parseQueue's lines.
QueueLine classifyQueueLine(std::string_view line) noexcept {
    QueueLine out;
    out.line = line;
    out.text = line;
    if (line.starts_with("#EXT")) {
        out.kind = QueueLineKind::Extended;
    } else if (line.starts_with(kQueryPrefix)) {
        out.kind = QueueLineKind::Query;
        out.text = line.substr(2);
        out.runnable = isSingleSelect(out.text);
    } else if (endsWithCda(line)) {
        out.kind = QueueLineKind::CdTrack;
    } else if (line.starts_with('#')) {
        out.kind = QueueLineKind::Title;
        out.text = line.substr(line.starts_with("# ") ? 2 : 1);
    }
    return out;
}

std::vector<QueueLine> parseQueue(std::string_view text) {
    std::vector<QueueLine> lines;
    TextLines walk(text);
    while (auto line = walk.next()) {
        lines.push_back(classifyQueueLine(*line));
    }
    return lines;
}

std::optional<AudioQueue> readAudioQueue(const std::string& path, int32_t trackNo) {
    const std::optional<std::string> text = readQueueFile(path);
    if (!text) {
        return std::nullopt;
    }
    const bool dbReady = core::settings().DBStatus == core::dbstatus::kReady;
    AudioQueue queue;
    int32_t n = 1;
    // A line that is no track still takes its number.
    auto noRow = [&](bool mayLoseResume) {
        // With trackNo 3, a title line, a good file and a missing file reach the third line with n
        // at 3, so resumeLost is set. Query lines pass false: they take a number but never mark
        // the position lost.
        if (mayLoseResume && n == trackNo) {
            queue.resumeLost = true;
        }
        ++n;
    };
    for (const QueueLine& line : parseQueue(*text)) {
        switch (line.kind) {
            case QueueLineKind::Extended:
                continue;
            case QueueLineKind::Query:
                if (dbReady && !line.runnable) {
                    core::WriteDebugLog("Play list query skipped, not a single SELECT: " +
                                        std::string(line.text));
                    noRow(false);
                    continue;
                }
                if (dbReady) {
                    // No result here is handled like a failed query: control falls through to the
                    // clearing below.
                    const std::optional<std::string> sql = withMediaTypeColumn(line.text);
                    try {
                        if (sql) {
                            addQueryRows(*sql, trackNo, n, queue);
                            return queue;
                        }
                    } catch (const std::exception&) {
                        // An error midway through the rows can leave the shared recordset open.
                        if (dbRS().State() == ado::adStateOpen) {
                            dbRS().Close();
                        }
                    }
                    // A query that fails counts as a line that is no track,
                    // and the list read so far goes with it.
                    queue.tracks.clear();
                    noRow(false);
                    continue;
                }
                // Classification tests for a query first, so the ".CDA" ending has to be tested
                // again here when the database is not ready.
                if (endsWithCda(line.line)) {
                    break;  // a CD track, below
                }
                noRow(false);
                continue;
            case QueueLineKind::CdTrack:
                // Leaves the switch for the code after it. The label there uses the running
                // number, so a ".CDA" line right after a title line becomes "CD Audio Track #2".
                break;
            case QueueLineKind::Title:
                noRow(true);
                continue;
            case QueueLineKind::Path: {
                const std::string file(line.line);
                if (!core::FileExists(file)) {
                    noRow(true);
                    continue;
                }
                tagreader::TagInfo tag = GetDBTag(file);
                queue.tracks.push_back({n, file, std::move(tag.Artist), std::move(tag.Title)});
                ++n;
                continue;
            }
        }
        // A CD track.
        queue.tracks.push_back({n, std::string(line.line), "CD Audio Track #" + std::to_string(n), {}});
        ++n;
    }
    return queue;
}

std::optional<VideoQueue> readVideoQueue(const std::string& path, int32_t listpos) {
    const std::optional<std::string> text = readQueueFile(path);
    if (!text) {
        return std::nullopt;
    }
    VideoQueue queue;
    TextLines walk(*text);
    while (auto line = walk.next()) {
        std::string file(*line);
        if (core::FileExists(file)) {
            queue.files.push_back(std::move(file));
        } else if (static_cast<int64_t>(queue.files.size()) == int64_t{listpos} - 1) {
            // Only existing files are counted: with listpos 3, a line that names no file after two
            // good ones sets this. The comparison is in 64 bits so that listpos - 1 cannot
            // overflow.
            queue.resumeLost = true;
        }
    }
    return queue;
}

}  // namespace library
