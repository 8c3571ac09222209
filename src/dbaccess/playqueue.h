#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Error.h"

namespace library {

// The two play queues of the program folder, which the library writes at
// each activation and the players and the main menu read; each is also the
// resume list of the last activation of its kind.
enum class QueueKind {
    Audio,  // dx_audio.m3u: activating an audio file (media type 1)
    Video,  // dx_video.m3u: activating a video file (media type 2)
};

// The path of the queue file (QueueFile), an existing file of the program
// folder whose name differs only in letter case included.
std::string queueFilePath(QueueKind kind);

// A queue as it will be written.
struct PlayQueue {
    QueueKind kind = QueueKind::Audio;
    // "# " and the query that built the list; audio only, empty for none.
    std::string sqlLine;
    std::vector<std::string> paths;
    // The activated file's place among the paths, from 1 (TrackNo or
    // Listpos); 0 when it is not among them.
    int32_t startPosition = 0;
};

// The tag of the list row at an index (UCListBox's FileName text).
using RowTag = std::function<std::string(int32_t index)>;

// The queue of an activation, built without touching the file: every row
// from index 1 to rowCount - 1 whose tag begins with "FILE:" and whose path
// has the queue's media type, in row order (row 0 is "<...>"). A path that
// holds a line break cannot be a line of the file and is left out.
// `currentSql` (the form's CurrentSQL) heads an audio queue when not empty
// and when it fits on one line.
PlayQueue buildPlayQueue(QueueKind kind, const RowTag& tagOf, int32_t rowCount, int32_t selectedIndex,
                         std::string_view currentSql);

// The bytes of the file: every line, the last one included, ends in CR LF.
std::string queueText(const PlayQueue& queue);

// Replaces the queue file (queueFilePath) with the queue, so that a reader
// or a power cut finds the old queue or the new one, never half of one.
// Returns the error when it could not be written; the caller logs it.
//
// The file is the resume list of the last activation: check everything
// that can still call the hand-over off (a disc taken out) before writing.
std::optional<runtime::Error> writePlayQueue(const PlayQueue& queue) noexcept;

}  // namespace library
