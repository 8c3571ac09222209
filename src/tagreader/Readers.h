#pragma once

#include "tagreader/TagInfo.h"

namespace tagreader {

class ByteSource;

// Whether a reader keeps the bytes of an attached picture.
enum class Cover { Skip, Keep };

// The readers of one tag kind each. A reader never throws: an error it meets
// (a failed read, a length that does not fit, a number out of range) goes
// to LastError of the record, the failing step is skipped and the rest
// runs; a failed read ends the reader.
TagInfo ReadID3(ByteSource& file);
TagInfo ReadID3V2_2(ByteSource& file);
TagInfo ReadID3V2_3(ByteSource& file, Cover cover);
TagInfo ReadID3V2_4(ByteSource& file, Cover cover);
TagInfo ReadOGGTag(ByteSource& file);

}  // namespace tagreader
