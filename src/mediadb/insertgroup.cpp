/*
 * Gathers inserts into one transaction, which begin() opens when needed and fileDone() commits
 * once the file count or age reaches its limit.
 */
#include "mediadb/insertgroup.h"

#include "mediadb/genres.h"
#include "mediadb/log.h"
#include "platform/ado/Connection.h"

namespace mediadb {

void InsertGroup::begin() {
    if (!open_) {
        connection_.BeginTrans();
        open_ = true;
        files_ = 0;
        start_ = clock_.now();
    }
}

void InsertGroup::fileDone() {
    if (open_ && (++files_ >= kFiles || clock_.now() - start_ >= kAge)) {
        commit();
    }
}

void InsertGroup::commit() {
    genres_.clear();
    if (open_) {
        // Cleared before the commit, so if that throws, the next begin() starts a new transaction.
        open_ = false;
        connection_.CommitTrans();
    }
}

void InsertGroup::keep() noexcept {
    try {
        commit();
    } catch (...) {
        try {
            connection_.RollbackTrans();
        } catch (...) {
            logCaught("the open insert group could not be rolled back");
        }
    }
}

int16_t InsertGroup::genreId(ado::Recordset& rs, const std::string& genre, std::string& marker) {
    if (auto known = genres_.find(genre); known != genres_.end()) {
        marker = "8c";
        return known->second;
    }
    const int16_t id = GenreIdOf(connection_, rs, genre, &marker);
    // Remembered only while a group is open: commit() drops the ids first, so none outlives a
    // rollback that removes its row.
    if (open_) {
        genres_.emplace(genre, id);
    }
    return id;
}

}  // namespace mediadb
