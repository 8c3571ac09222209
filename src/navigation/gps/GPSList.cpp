/*
 * Converts between address texts, lines of gps.lst and list entries, and reads and extends that
 * file. An address text starts with the city, while a saved line starts with a name and puts the
 * house number before the street, so the order is turned round on saving. Reading goes from raw
 * bytes to lines, then to UTF-8, then to fields. The hidden text built for an entry is what
 * SplitGPSListChoice later takes apart, so the two must agree on the field order.
 */
#include "navigation/gps/GPSList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "core/app.h"
#include "core/debuglog.h"
#include "core/recordlines.h"
#include "core/textlines.h"
#include "platform/profile/ProfileFile.h"
#include "platform/ui/TextEncoding.h"

namespace fs = std::filesystem;

namespace navigation {

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// A record's fields: the name and four address parts, the rest left whole.
std::vector<std::string_view> recordFields(std::string_view text) {
    return core::splitFields(text, '|', 5);
}

std::string part(const std::vector<std::string_view>& fields, size_t i) {
    return i < fields.size() ? std::string(fields[i]) : std::string();
}

}  // namespace

// Missing parts read as empty: "Leeds|Main St" gives a city, a street and two empty values.
GPSAddress SplitGPSAddress(std::string_view text) {
    const auto f = recordFields(text);
    return {part(f, 0), part(f, 1), part(f, 2), part(f, 3)};
}

fs::path GPSListPath() {
    return core::appFile("gps.lst");
}

std::string GPSListLine(std::string_view name, const GPSAddress& a) {
    std::string line(name);
    line.append("|").append(a.houseNumber).append("|").append(a.street).append("|").append(a.city);
    line.append("|").append(a.fourth);
    return line;
}

// The new text is built from the text handed to the callback, not from one read earlier, so lines
// added by another writer meanwhile are kept.
bool AppendGPSList(const fs::path& file, std::string_view line) {
    return profile::updateLocked(
        file, [&](std::string text) { return core::withLineAppended(std::move(text), line); });
}

// "Home|12|Main St|Leeds|x" gives "Home - ", "12 Main St Leeds" and "12|Main St|Leeds"; the fifth
// field is not used.
std::optional<GPSListEntry> GPSListEntryFromLine(std::string_view line) {
    const auto f = recordFields(line);
    if (line.empty() || f.size() < 4) {
        return std::nullopt;
    }
    GPSListEntry entry;
    entry.artist = std::string(f[0]) + " - ";
    entry.title = std::string(f[1]) + " " + std::string(f[2]) + " " + std::string(f[3]);
    entry.fileName = std::string(f[1]) + "|" + std::string(f[2]) + "|" + std::string(f[3]);
    return entry;
}

GPSListChoice SplitGPSListChoice(std::string_view fileName) {
    const auto f = core::splitFields(fileName, '|', 4);
    return {part(f, 0), part(f, 1), part(f, 2)};
}

std::vector<GPSListEntry> GPSListEntries(std::string_view text) {
    std::vector<GPSListEntry> entries;
    core::TextLines lines(text);
    while (auto line = lines.next()) {
        // The test sees the stored bytes, before the conversion, which can lengthen a Windows-1252
        // line.
        if (!core::isRecordLine(*line)) {
            continue;
        }
        if (auto entry = GPSListEntryFromLine(ui::toUtf8(*line))) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::optional<std::vector<GPSListEntry>> ReadGPSList(const fs::path& file) {
    std::error_code ec;
    // nullopt tells a missing file from an empty one, which gives an empty list.
    if (!fs::exists(file, ec)) {
        return std::nullopt;
    }
    std::string text;
    File f(std::fopen(file.c_str(), "rb"));
    int error = f ? 0 : errno;
    if (f) {
        char buffer[4096];
        size_t n = 0;
        // Cleared so that an old value is not reported as the reason for a failed read; if the
        // read sets none, EIO is used.
        errno = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
            text.append(buffer, n);
        }
        if (std::ferror(f.get())) {
            error = errno != 0 ? errno : EIO;
        }
    }
    if (error != 0) {
        core::WriteDebugLog("Could not read " + file.string() + ": " + std::strerror(error));
        // A line cut off by the failure is not listed.
        const size_t end = text.rfind('\n');
        // Keeps the text up to and including its last line feed, or nothing when there is none. A
        // file that could not be opened therefore gives an empty list, not nullopt.
        text.resize(end == std::string::npos ? 0 : end + 1);
    }
    core::LogLongRecordLines(text, file.string());
    return GPSListEntries(text);
}

}  // namespace navigation
