/*
 * Reads the tag of one media file and makes up for what it lacks. ReadTag picks a reader by the
 * .ogg ending or by the number TagVersion finds near the file's start or end, then applies the
 * error policy, the length limits and the log, in that order. An artist or title still empty after
 * that comes from the file name, so a file with no tag takes the same path as one with half a tag.
 */
#include "tagreader/ID3.h"

#include <charconv>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Locale.h"
#include "tagreader/AnsiText.h"
#include "tagreader/ByteSource.h"
#include "tagreader/ReaderSupport.h"

namespace tagreader {

namespace {

// The digits after "2." that TagVersion forms, without trailing zeros.
std::string versionDigits(uint8_t major, uint8_t revision) {
    // Major 3 with revision 0 gives "30" and then "3", so the version reads 2.3; major 2 with
    // revision 1 gives 2.21.
    std::string d = std::to_string(major) + std::to_string(revision);
    while (!d.empty() && d.back() == '0') {
        d.pop_back();
    }
    return d;
}

float versionValue(const std::string& digits) {
    std::string text = "2." + (digits.empty() ? std::string("0") : digits);
    float v = 0;
    // from_chars ignores the locale and gives the float nearest to the text, which is what lets
    // ReadTag compare the version with literals such as 2.3f by ==.
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

bool endsWithOgg(const std::string& name) {
    return name.size() >= 4 &&
           runtime::toUpperAscii(std::string_view(name).substr(name.size() - 4)) == ".OGG";
}

// Removes a leading two-character number and then a leading "-", as the
// file-name forms "05_Title" and "05-Artist-Title" need.
void dropNumberAndDash(std::string& name) {
    std::string firstTwo = leftChars(name, 2);
    std::string rest = name.substr(firstTwo.size());
    std::string second = firstTwo.substr(leftChars(firstTwo, 1).size());
    // The blank test keeps a single digit that has a space after it: "5 Title" stays whole, while
    // "05 Title" loses its number.
    if (detail::numberOf(firstTwo) && second != " ") {
        name = rest;
    }
    if (!name.empty() && name[0] == '-') {
        name.erase(0, 1);
    }
}

void cap(std::string& text, size_t longerThan, size_t keep) {
    if (charCount(text) > longerThan) {
        text = leftChars(text, keep);
    }
}

}  // namespace

float TagVersion(ByteSource& file) {
    float v = 0;
    if (file.available(0, 11) == 11) {  // longer than 10 bytes
        std::string_view head = file.at(0, 10);
        if (head.size() == 10 && head.substr(0, 3) == "ID3") {
            v = versionValue(versionDigits(static_cast<uint8_t>(head[3]), static_cast<uint8_t>(head[4])));
            if ((static_cast<uint8_t>(head[5]) & 0x40) != 0) {
                v = 0;  // an extended header: not read as ID3v2
            }
        }
    }
    // The size test also keeps the subtraction from wrapping around. ID3v1 is tried only while v
    // is 0, so an ID3v2 header wins even when ReadTag has no reader for its version.
    if (v == 0 && file.size() >= 128 && file.at(file.size() - 128, 3) == "TAG") {
        v = 1;
    }
    return v;
}

TagInfo TagFromFileName(const std::string& FileName, int mediaType) {
    // Without a slash rfind gives npos, and npos + 1 is 0, so a bare name is taken whole.
    std::string name = FileName.substr(FileName.rfind('/') + 1);
    if (size_t dot = name.rfind('.'); dot != std::string::npos) {
        name.resize(dot);
    }
    name = runtime::replaceAll(name, "_", " ");
    std::string artist;
    if (charCount(name) >= 2 && mediaType == 1) {
        // "05-Artist-Title" becomes "Artist-Title" here and then splits at its first dash. The
        // second call below serves names such as "Artist-05-Title".
        dropNumberAndDash(name);
        size_t dash = name.find('-');
        if (dash != std::string::npos && charCount(name) > 2) {
            artist = name.substr(0, dash);
            name = name.substr(dash + 1);
            dropNumberAndDash(name);
        } else {
            artist = "(Unknown Artist)";
        }
    }
    TagInfo tag;
    tag.Title = std::string(trimSpaces(name));
    tag.Artist = mediaType == 1 ? std::string(trimSpaces(artist)) : std::string();
    cap(tag.Title, 50, 50);
    cap(tag.Artist, 50, 50);
    return tag;
}

TagInfo ReadTag(const std::string& FileName, const ReadTagOptions& options) {
    TagInfo tag;
    float v = 0;
    {
        FileSource file(FileName);
        if (file.ok()) {
            if (endsWithOgg(FileName)) {
                tag = ReadOGGTag(file);
            } else {
                try {
                    v = TagVersion(file);
                } catch (const ReadError& e) {
                    // The medium went away: no tag, and the front end says why.
                    if (options.errors == ErrorPolicy::KeepAndLog) {
                        detail::noteError(tag, e);
                    }
                }
                if (v == 1.0f) {
                    tag = ReadID3(file);
                } else if (v == 2.2f || v == 2.21f) {
                    tag = ReadID3V2_2(file);
                } else if (v == 2.3f) {
                    tag = ReadID3V2_3(file, options.cover);
                } else if (v == 2.4f) {
                    tag = ReadID3V2_4(file, options.cover);
                }
            }
            // Asked a second time because a FileSource may learn the file's type only when a read
            // needs the size.
            if (!file.ok()) {
                // Found out to be no regular file: as if it had not opened.
                tag = TagInfo{};
                v = 0;
            }
        }
    }
    // Drops the whole record, including fields read before the error, so that artist and title are
    // then taken from the file name.
    if (!tag.LastError.Description.empty() && options.errors == ErrorPolicy::DropRecord) {
        tag = TagInfo{};
    }
    // The limit and the kept length differ: a text of 100 characters stays whole, one of 101 is
    // cut to 50.
    cap(tag.Artist, 100, 50);
    cap(tag.Title, 100, 50);
    cap(tag.Album, 100, 50);
    cap(tag.Genre, 50, 50);
    if (!tag.LastError.Description.empty() && options.log) {
        // For an Ogg file, or when finding the version itself failed, v is still 0 and is logged
        // as such.
        options.log("Error reading Tag Version " +
                    runtime::singleToText(v, runtime::userLocale().decimalSeparator) + " from filename " +
                    FileName);
        options.log(" - " + tag.LastError.Description);
    }
    if (tag.Artist.empty() || tag.Title.empty()) {
        // Without a mediaType callback the type is 0, which makes the whole name the title and
        // leaves the artist empty.
        TagInfo fromName = TagFromFileName(FileName, options.mediaType ? options.mediaType(FileName) : 0);
        if (tag.Artist.empty()) {
            tag.Artist = std::move(fromName.Artist);
        }
        if (tag.Title.empty()) {
            tag.Title = std::move(fromName.Title);
        }
    }
    return tag;
}

std::string ZString(std::string_view text) {
    return std::string(beforeNul(text));
}

// The user's locale answers whatever LCID is passed, and an LCType not listed gives an empty text.
std::string GetLocaleString(int32_t /*LCID*/, int32_t LCType) {
    const runtime::LocaleInfo& locale = runtime::userLocale();
    switch (LCType) {
        case 14:
            return locale.decimalSeparator;
        case 15:
            return locale.thousandSeparator;
        case 29:
            return locale.dateSeparator;
        case 30:
            return locale.timeSeparator;
        default:
            return {};
    }
}

}  // namespace tagreader
