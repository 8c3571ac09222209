// The database pass: walk the media folder, compare the files found with
// the rows counted and, when they differ, fill the database from scratch.
#include "mediadb/clsDB.h"
#include "mediadb/genres.h"
#include "mediadb/schema.h"
#include "platform/event/EventLoop.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "tagreader/ID3.h"

namespace mediadb {

namespace {

constexpr const char* kCountSql = "SELECT COUNT(RecID) AS fileCount FROM Media";
// Calls of the client are taken between files at most this often.
constexpr auto kServeEvery = std::chrono::milliseconds(20);
// One commit per row would cost most of a pass: the rows go in groups of
// this many files or this long, whichever ends first (a commit rewrites the
// index pages its group touched, so small groups cost dearly). A crash loses
// at most the open group; the next pass sees the count differ and fills again.
constexpr int32_t kGroupFiles = 2000;
constexpr auto kGroupAge = std::chrono::milliseconds(100);

// The insert of a row as SQL text, for the error report; empty before the
// first. Tag texts never hold an apostrophe (FixQuotes); paths may, and get
// it doubled as SQL wants.
std::string insertText(const ado::Parameters& row) {
    if (row.size() != 9) {
        return {};
    }
    auto literal = [&](size_t i) { return "'" + runtime::replaceAll(row[i].toString(), "'", "''") + "'"; };
    const runtime::Date* stamp = row[1].getIf<runtime::Date>();
    return std::string(kInsertMediaHead) + "VALUES(" + literal(0) + ",'" +
           (stamp != nullptr ? TimeText(*stamp) : std::string()) + "'," + literal(2) + "," + literal(3) +
           "," + row[4].toString() + "," + literal(5) + "," + row[6].toString() + "," + literal(7) + "," +
           row[8].toString() + ")";
}

}  // namespace

// Ends a pass early without a report of its own.
class clsDB::PassStopped {};

void clsDB::progress(int32_t iProgress, int16_t EventID, int32_t lMax, const std::string& sMsg,
                     bool detailed) {
    if (detailed && !bStatusEvents_) {
        return;
    }
    // The client may write to the file while it handles an event; it must
    // not find the lock held by a pass that waits for its answer.
    commitGroup();
    raise([&] { events_.ShowProgress(iProgress, EventID, lMax, sMsg); });
}

void clsDB::beginGroup() {
    if (!groupOpen_) {
        dbConn_.BeginTrans();
        groupOpen_ = true;
        groupFiles_ = 0;
        groupStart_ = loop_.clock().now();
    }
}

void clsDB::commitGroupWhenDue() {
    if (groupOpen_ && (++groupFiles_ >= kGroupFiles || loop_.clock().now() - groupStart_ >= kGroupAge)) {
        commitGroup();
    }
}

void clsDB::commitGroup() {
    groupGenres_.clear();
    if (groupOpen_) {
        groupOpen_ = false;
        dbConn_.CommitTrans();
    }
}

int16_t clsDB::genreIdOf(const std::string& genre, std::string& marker) {
    // Within a group the pass holds the write lock: no one else can add a
    // genre, so an answer holds until the group ends.
    if (auto known = groupGenres_.find(genre); known != groupGenres_.end()) {
        marker = "8c";
        return known->second;
    }
    const int16_t id = GenreIdOf(dbConn_, dbRS_, genre, &marker);
    if (groupOpen_) {
        groupGenres_.emplace(genre, id);
    }
    return id;
}

// A pass that fails keeps the rows written before the failure, as it did
// when every row was its own commit; a group that cannot be committed is
// dropped, so no lock outlives the pass.
void clsDB::keepWrittenRows() noexcept {
    try {
        commitGroup();
    } catch (...) {
        try {
            dbConn_.RollbackTrans();
        } catch (...) {
        }
    }
}

void clsDB::servePendingCalls() {
    auto now = std::chrono::steady_clock::now();
    if (now - lastServe_ >= kServeEvery) {
        lastServe_ = now;
        loop_.pumpPending();
    }
}

void clsDB::oTmr_Timer() noexcept {
    tmrGo_.setEnabled(false);
    if (running_) {
        return;
    }
    running_ = true;
    try {
        runPass();
    } catch (const PassStopped&) {
    } catch (...) {
    }
    keepWrittenRows();
    running_ = false;
}

void clsDB::handshake(const std::string& connectionString) {
    if (dbRS_.State() == ado::adStateOpen) {
        dbRS_.Close();
    }
    dbConn_.Close();
    loop_.pumpPending();
    bRehooked_ = false;
    const auto deadline = loop_.clock().now() + handshakeTimeout_;
    raise([&] { events_.UnhookDB(); });
    while (!bRehooked_) {
        if (!events_.connected()) {
            throw PassStopped();  // nobody left to answer; the file stays as it is
        }
        if (loop_.clock().now() >= deadline) {
            throw runtime::Error(runtime::err::kInternalError,
                                 "The front end did not answer UnhookDB in time; the pass was stopped",
                                 "mediadb");
        }
        loop_.waitFor([&] { return bRehooked_ || !events_.connected(); }, std::chrono::milliseconds(100));
    }
    dbConn_.Open(connectionString);
}

void clsDB::runPass() {
    std::string marker;
    lastInsert_.clear();
    const tagreader::ReadTagOptions tagOptions{
        tagreader::ErrorPolicy::DropRecord,
        tagreader::Cover::Skip,
        [this](const std::string& p) {
            return static_cast<int>(GetMediaType(p, vAudExt_.toStringArray(), vVidExt_.toStringArray()));
        },
        {}};
    try {
        marker = "1";
        const std::string connectionString = ConnectionString(sDBFile_);
        dbConn_.Open(connectionString);

        marker = "2";
        if (lPriority_ == 0) {
            lPriority_ = 3;
        }
        const int32_t oldStatus = lDBStatus_;
        lDBStatus_ = 3;
        raise([&] { events_.StatusChanged(3); });
        FileList_.clear();
        progress(0, 1, 0, "", true);

        marker = "3";
        std::string folder = sMediaDir_;
        if (folder.empty() || folder.back() != '/') {
            folder += '/';
        }

        marker = "4";
        FolderScan scan(sMediaDir_, vAudExt_.toStringArray(), vVidExt_.toStringArray(), FileList_);
        const bool listed = scan.dirlist(folder);
        const int32_t n = static_cast<int32_t>(FileList_.size());

        marker = "5";
        if (dbRS_.State() == ado::adStateOpen) {
            dbRS_.Close();
        }
        dbRS_.Open(kCountSql, dbConn_, ado::adOpenDynamic);
        const int32_t fileCount = dbRS_.Fields("fileCount").toLong();
        if (dbRS_.State() == ado::adStateOpen) {
            dbRS_.Close();
        }

        // A media folder that is missing, unmounted or cannot be listed is no
        // reason to empty a full database: nothing changes.
        if (!listed || (n == 0 && fileCount > 0 && scan.rootWasEmpty())) {
            ErrH("An error occured in modDB.UpdateDBMain last_sql=" + insertText(lastInsert_) + " section: 4",
                 listed ? "The media folder " + folder + " is empty; is its medium mounted?"
                        : "The media folder " + folder + " cannot be listed",
                 runtime::err::kPathNotFound);
            FileList_.clear();
            FileList_.shrink_to_fit();
            dbConn_.Close();
            lDBStatus_ = oldStatus;
            raise([&] { events_.StatusChanged(oldStatus); });
            return;
        }

        marker = "6";
        if (n != fileCount) {
            const bool rebuild = oldStatus == 1;
            progress(0, 2, 0, (rebuild ? "adding " : "updating ") + std::to_string(n) + " records", true);
            if (lPriority_ == 1 || lPriority_ == 3) {
                std::string text = std::string(lPriority_ == 1 ? "db foreground " : "db background ") +
                                   (rebuild ? "rebuild initiated" : "update initiated");
                progress(0, 10, 0, text, false);
            }
            if (!rebuild) {
                handshake(connectionString);
            }
            const int32_t lMax = n + fileCount;
            try {
                dbRS_.Open("SELECT TOP 1 Track FROM Media");
            } catch (const runtime::Error&) {
                try {
                    dbConn_.Execute("ALTER TABLE Media ADD COLUMN Track LONG");
                } catch (const runtime::Error&) {
                }
            }
            progress(0, 3, lMax, "", true);

            marker = "7";
            for (int32_t i = 1; i <= n; ++i) {
                const FileEntry& file = FileList_[static_cast<size_t>(i - 1)];
                progress(i, 4, lMax, file.relativePath, true);
                if (dbRS_.State() == ado::adStateOpen) {
                    dbRS_.Close();
                }
                marker = "8";
                beginGroup();
                const std::string full = sMediaDir_ + file.relativePath;
                tagreader::TagInfo tag = file.mediaType == 1
                                             ? tagreader::ReadTag(full, tagOptions)
                                             : tagreader::TagFromFileName(full, file.mediaType);
                const int16_t genreId = genreIdOf(tag.Genre, marker);
                marker = "8d";
                // The values stay for the error report, which writes them as SQL text.
                lastInsert_ = {file.relativePath,
                               file.stamp,
                               FixQuotes(tag.Title),
                               FixQuotes(tag.Artist),
                               genreId,
                               FixQuotes(tag.Album),
                               file.mediaType,
                               ParentDirOf(file.relativePath),
                               tag.Track};
                marker = "8e";
                dbConn_.Execute(kInsertMediaSql, lastInsert_);
                commitGroupWhenDue();
                servePendingCalls();
            }
        }

        marker = "10";
        commitGroup();
        lDBStatus_ = 4;
        // The pass's own work is done before the last events, so a client
        // that asks for the next pass from inside them is not refused.
        FileList_.clear();
        FileList_.shrink_to_fit();
        dbConn_.Close();
        dbRS_ = ado::Recordset();
        dbConn_ = ado::Connection();
        running_ = false;
        progress(0, 10, 0, "db pass complete", false);
        raise([&] { events_.StatusChanged(4); });
        progress(0, 7, 0, "", true);
    } catch (const runtime::Error& e) {
        keepWrittenRows();
        ErrH("An error occured in modDB.UpdateDBMain last_sql=" + insertText(lastInsert_) +
                 " section: " + marker,
             e.description(), e.number());
    } catch (const std::bad_alloc&) {
        keepWrittenRows();
        ErrH("An error occured in modDB.UpdateDBMain last_sql=" + insertText(lastInsert_) +
                 " section: " + marker,
             runtime::standardDescription(runtime::err::kOutOfMemory), runtime::err::kOutOfMemory);
    }
}

}  // namespace mediadb
