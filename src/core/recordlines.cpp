/*
 * Counts the over-long lines of a record list and logs one total for the file.
 */
#include "core/recordlines.h"

#include "core/debuglog.h"
#include "core/textlines.h"

namespace core {

void LogLongRecordLines(std::string_view text, const std::string& fileName) {
    size_t skipped = 0;
    TextLines lines(text);
    while (auto line = lines.next()) {
        // A line of exactly 4096 bytes is still a record; one of 4097 is counted.
        skipped += isRecordLine(*line) ? 0 : 1;
    }
    if (skipped > 0) {
        WriteDebugLog("Skipped " + std::to_string(skipped) + " line(s) longer than " +
                      std::to_string(kMaxRecordLine) + " bytes in " + fileName);
    }
}

}  // namespace core
