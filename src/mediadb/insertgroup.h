#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/event/Clock.h"

namespace ado {
class Connection;
class Recordset;
}  // namespace ado

namespace mediadb {

// The rows of a database pass go in groups, one transaction each: a commit
// per row would cost most of a pass. A group ends after kFiles files or
// kAge, whichever comes first, and before anything that lets the client
// write to the file (an event). A crash loses at most the open group; the
// next pass sees the count differ and fills again.
class InsertGroup {
public:
    static constexpr int32_t kFiles = 2000;
    static constexpr std::chrono::milliseconds kAge{100};

    InsertGroup(ado::Connection& connection, const event::Clock& clock) noexcept
        : connection_(connection), clock_(clock) {}

    // Opens a group unless one is open. Throws runtime::Error.
    void begin();
    // One file's rows are in: commits when the group is full or old.
    void fileDone();
    // Commits the open group, if any. Throws runtime::Error.
    void commit();
    // After a failure: commits what the group holds, or drops it, so no
    // lock outlives the pass.
    void keep() noexcept;

    // GenreIdOf, remembering its answers while the group is open: the
    // group holds the write lock, so no one else can add a genre meanwhile.
    int16_t genreId(ado::Recordset& rs, const std::string& genre, std::string& marker);

private:
    ado::Connection& connection_;
    const event::Clock& clock_;
    bool open_ = false;
    int32_t files_ = 0;
    event::SteadyTime start_{};
    std::unordered_map<std::string, int16_t> genres_;
};

}  // namespace mediadb
