/*
 * Answers questions about drives, folders and file dates, turning failures into plain values such
 * as 0, -1, false or an empty text. Drive figures come from the drives layer, the rest from the
 * standard library. The free-space and folder checks pass their path through withSlash first, so
 * they treat an empty path as the root.
 */
#include "core/diskfunctions.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/drives/Drives.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Locale.h"

namespace core {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

}  // namespace

int32_t GetVolumeSerial(const std::string& path) {
    auto& d = drives::system();
    const std::string root = d.driveOf(path);
    if (root.empty()) {
        return -1;
    }
    auto serial = d.volumeSerial(root);
    // The serial's bits are kept, so one of 0x80000000 or more comes out negative.
    return serial ? static_cast<int32_t>(*serial) : -1;
}

int32_t GetDiskFree(const std::string& path) {
    auto free = drives::system().freeBytes(withSlash(path));
    if (!free) {
        return 0;
    }
    return *free > 2147483647u ? 2147483647 : static_cast<int32_t>(*free);
}

int64_t GetDiskFreeEx(const std::string& path) {
    std::string folder = withSlash(path);
    // Each round drops one name: "/media/a/b/" becomes "/media/a/", then "/media/", then "/". A
    // folder that exists but cannot be listed is passed over too. "/" has no parent, so failure
    // there ends with 0.
    while (!FolderExists(folder)) {
        // Back to the parent: up to and including the last "/" before the final character.
        const size_t cut = folder.size() >= 2 ? folder.rfind('/', folder.size() - 2) : std::string::npos;
        if (cut == std::string::npos) {
            return 0;
        }
        folder.resize(cut + 1);
    }
    auto free = drives::system().freeBytes(folder);
    if (!free) {
        return 0;
    }
    constexpr uint64_t kLargest = 922337203685477ull;
    return *free > kLargest ? 99999999 : static_cast<int64_t>(*free);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    // Opening the listing is the test: a missing path, a plain file or a refused permission sets
    // ec.
    fs::directory_iterator listing(withSlash(path), ec);
    return !ec;
}

std::string GetFileDate(const std::string& path) {
    std::error_code ec;
    // Folders are ruled out first because opening one as a stream can succeed.
    if (path.empty() || fs::is_directory(path, ec) || !std::ifstream(path, std::ios::binary)) {
        return {};
    }
    const auto written = fs::last_write_time(path, ec);
    if (ec) {
        return {};
    }
    using namespace std::chrono;
    const auto utc = floor<seconds>(file_clock::to_sys(written));
    // floor rounds down even before 1970, which keeps the time of day from going negative.
    const auto day = floor<days>(utc);
    const year_month_day ymd(day);
    const hh_mm_ss hms(utc - day);
    const auto date = runtime::Date::fromParts(
        static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
        static_cast<int>(unsigned(ymd.day())), static_cast<int>(hms.hours().count()),
        static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return runtime::formatGeneralDate(date);
}

bool PathIsWithin(const std::string& path, const std::string& folder) {
    const auto names = [](const std::string& text) {
        std::vector<std::string> out;
        for (const fs::path& name : fs::path(text).lexically_normal()) {
            // A trailing "/" yields an empty last name, which would spoil the comparison.
            if (!name.empty()) {
                out.push_back(name.string());
            }
        }
        return out;
    };
    const std::vector<std::string> inner = names(path);
    const std::vector<std::string> outer = names(folder);
    // The size test comes first because std::equal reads as many names from `inner` as `outer`
    // has.
    return inner.size() >= outer.size() && std::equal(outer.begin(), outer.end(), inner.begin());
}

}  // namespace core
