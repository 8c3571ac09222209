/*
 * Builds the queue of an activation in memory, lays it out as text and puts it on disk in one
 * replacement. buildPlayQueue filters the list rows and notes where the selected one lands,
 * queueText makes the lines, and writePlayQueue writes them. Nothing is written before that last
 * step, so a queue can be dropped at no cost until then.
 */
#include "dbaccess/playqueue.h"

#include "core/app.h"
#include "core/fatal.h"
#include "dbaccess/listline.h"
#include "dbaccess/modDB.h"
#include "mediadb/mediatype.h"
#include "platform/profile/ProfileFile.h"

namespace library {

namespace {

constexpr std::string_view kFileKind = "FILE:";
constexpr std::string_view kLineEnd = "\r\n";

std::string_view queueFileName(QueueKind kind) noexcept {
    return kind == QueueKind::Video ? "dx_video.m3u" : "dx_audio.m3u";
}

int16_t mediaTypeOf(QueueKind kind) noexcept {
    return mediadb::code(kind == QueueKind::Video ? mediadb::DbMediaType::Video
                                                  : mediadb::DbMediaType::Audio);
}

}  // namespace

std::string queueFilePath(QueueKind kind) {
    return core::appFile(queueFileName(kind));
}

PlayQueue buildPlayQueue(QueueKind kind, const RowTag& tagOf, int32_t rowCount, int32_t selectedIndex,
                         std::string_view currentSql) {
    PlayQueue queue;
    queue.kind = kind;
    // A query beginning with SELECT in capitals gives a line that starts "# SELECT", which is how
    // classifyQueueLine knows a query.
    if (kind == QueueKind::Audio && !currentSql.empty() && !holdsLineBreak(currentSql)) {
        queue.sqlLine = "# " + std::string(currentSql);
    }
    const int16_t wanted = mediaTypeOf(kind);
    for (int32_t i = 1; i < rowCount; ++i) {
        std::string tag = tagOf(i);
        if (!tag.starts_with(kFileKind)) {
            continue;
        }
        // Only the kind goes: a folder may have "FILE:" in its name.
        std::string path = tag.substr(kFileKind.size());
        if (GetMediaType(path) != wanted || !fitsListLine(path, queueFileName(kind))) {
            continue;
        }
        queue.paths.push_back(std::move(path));
        // The position counts the paths kept, not the rows: if row 2 of three is skipped,
        // selecting row 3 gives 2. A selected row that is itself skipped leaves 0.
        if (i == selectedIndex) {
            queue.startPosition = static_cast<int32_t>(queue.paths.size());
        }
    }
    return queue;
}

std::string queueText(const PlayQueue& queue) {
    std::string text;
    if (!queue.sqlLine.empty()) {
        text.append(queue.sqlLine).append(kLineEnd);
    }
    for (const std::string& path : queue.paths) {
        text.append(path).append(kLineEnd);
    }
    return text;
}

// The text is built inside the try as well, so a failed allocation is handed back like a failed
// write.
std::optional<runtime::Error> writePlayQueue(const PlayQueue& queue) noexcept {
    try {
        profile::replaceFileAtomically(queueFilePath(queue.kind), queueText(queue));
        return std::nullopt;
    } catch (const std::exception& e) {
        return core::asRuntimeError(e);
    }
}

}  // namespace library
