#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tagreader/Readers.h"
#include "tagreader/TagInfo.h"

namespace tagreader {

class ByteSource;

// What a reader's error does to the record: the updater drops the record
// (the file then gets its title and artist from the file name); the front
// end keeps what was read and logs the error.
enum class ErrorPolicy { DropRecord, KeepAndLog };

struct ReadTagOptions {
    ErrorPolicy errors = ErrorPolicy::KeepAndLog;
    Cover cover = Cover::Skip;
    // The program's classification of a path by extension (1 audio).
    std::function<int(const std::string&)> mediaType;
    // Where KeepAndLog writes its lines (the debug log).
    std::function<void(const std::string&)> log;
};

// The tag of one file: ID3v1, ID3v2.2/2.3/2.4 or, for a name ending in
// ".ogg" (any letter case), Vorbis comments; long texts capped; an empty
// title or artist taken from the file name. Never throws.
TagInfo ReadTag(const std::string& FileName, const ReadTagOptions& options);

// The kind of tag at the file's start or end: 0 none, 1 ID3v1, else 2
// followed after the decimal point by the digits of the ID3v2 major
// version and revision (2.3, 2.4, 2.2, 2.21...). Throws ReadError.
float TagVersion(ByteSource& file);

// Title and artist made from the file name; `mediaType` is the file's media
// type code (1 audio: "NN-Artist-Title" forms are split).
TagInfo TagFromFileName(const std::string& FileName, int mediaType);

// The text before its first NUL.
std::string ZString(std::string_view text);

// A regional setting by its Windows number (14 decimal separator, 15 digit
// grouping, 29 date separator, 30 time separator); "" for others.
std::string GetLocaleString(int32_t LCID, int32_t LCType);

}  // namespace tagreader
