#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navigation {

// The navigator's address text "city|street|house number|fourth value"; a
// missing value is empty.
struct GPSAddress {
    std::string city;
    std::string street;
    std::string houseNumber;
    std::string fourth;
    bool empty() const noexcept {
        return city.empty() && street.empty() && houseNumber.empty() && fourth.empty();
    }
};
GPSAddress SplitGPSAddress(std::string_view text);

// gps.lst of the program folder, an existing file whose name differs only
// in letter case included.
std::filesystem::path GPSListPath();

// One saved position as gps.lst holds it, without its CR LF:
// name|house number|street|city|fourth value.
std::string GPSListLine(std::string_view name, const GPSAddress& address);

// Appends one line ended by CR LF, creating the file; a last line left
// without its line end is ended first. The file is replaced whole under the
// writers' lock, so a power cut leaves the old list or the new one. False
// when it cannot be written.
bool AppendGPSList(const std::filesystem::path& file, std::string_view line);

// The saved-destination list's entry of a line: the artist text "name - ",
// the title "house street city" and the hidden text "house|street|city".
struct GPSListEntry {
    std::string artist;
    std::string title;
    std::string fileName;
    bool operator==(const GPSListEntry&) const = default;
};
// nullopt for a line of fewer than four fields.
std::optional<GPSListEntry> GPSListEntryFromLine(std::string_view line);

// What a chosen entry's hidden text routes to.
struct GPSListChoice {
    std::string houseNumber;
    std::string street;
    std::string city;
};
GPSListChoice SplitGPSListChoice(std::string_view fileName);

// The entries of gps.lst in file order; nullopt when the file is missing.
// A file that cannot be read to its end is logged and gives the entries of
// the lines read before the failure. Lines that are not UTF-8 are taken as
// Windows-1252 (files saved by older versions).
std::optional<std::vector<GPSListEntry>> ReadGPSList(const std::filesystem::path& file);

// The entries of a whole text, as ReadGPSList takes them.
std::vector<GPSListEntry> GPSListEntries(std::string_view text);

}  // namespace navigation
