/*
 * Builds the bytes of small tagged MP3 files, writes files with a chosen modification time, and
 * opens a test database to count a query's rows. Tests pass the result of mp3() to writeFile(),
 * run the updater over the folder, then use connection() and count() to look at what it stored.
 */
#pragma once

// A temporary media folder and database for the updater's tests.
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "mediadb/schema.h"
#include "platform/ado/Connection.h"
#include "support/ProgramFolder.h"

namespace mediatree {

// An ID3v2.3 tag with title, artist, album and genre frames, then a little audio.
inline std::string mp3(const std::string& title, const std::string& artist, const std::string& genre,
                       const std::string& album = "LP", const std::string& track = "1") {
    auto frame = [](const std::string& id, const std::string& text) {
        // The zero byte marks the text as Latin-1 and counts in the frame's size: "LP" gives 3,
        // stored as 0 0 0 3.
        std::string data = std::string(1, '\0') + text;
        uint32_t n = static_cast<uint32_t>(data.size());
        return id +
               std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                           static_cast<char>(n)} +
               std::string(2, '\0') + data;
    };
    std::string body = frame("TIT2", title) + frame("TPE1", artist) + frame("TALB", album) +
                       frame("TCON", genre) + frame("TRCK", track);
    // Unlike a frame's size, the tag's holds seven bits in each byte: 200 is stored as 0 0 1 72.
    uint32_t size = static_cast<uint32_t>(body.size());
    return std::string("ID3\x03\0\0", 6) +
           std::string{static_cast<char>((size >> 21) & 0x7F), static_cast<char>((size >> 14) & 0x7F),
                       static_cast<char>((size >> 7) & 0x7F), static_cast<char>(size & 0x7F)} +
           body + std::string(64, '\xff');
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes, time_t mtime = 1120482309) {
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so no later flush replaces the
    // time set below.
    std::ofstream(p, std::ios::binary) << bytes;
    timeval times[2] = {{mtime, 0}, {mtime, 0}};
    ::utimes(p.c_str(), times);
}

inline std::string connection(const std::filesystem::path& db) {
    return mediadb::ConnectionString(db.string());
}

inline int32_t count(const std::filesystem::path& db, const std::string& sql) {
    ado::Connection c;
    c.Open(connection(db));
    ado::Recordset rs;
    rs.Open(sql, c, ado::adOpenDynamic);
    return rs.RecordCount();
}

}  // namespace mediatree
