// The database pass: walk the media folder, compare the files found with
// the rows counted and, when they differ, fill the database from scratch.
#include "core/dbstatus.h"
#include "mediadb/clsDB.h"
#include "mediadb/log.h"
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
    group_.commit();
    raise([&] { events_.ShowProgress(iProgress, EventID, lMax, sMsg); });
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
        // The pass traps and reports its own errors; this one it did not know.
        logCaught("the database pass ended on an error");
    }
    group_.keep();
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
    marker_.clear();
    lastInsert_.clear();
    try {
        marker_ = "1";
        const std::string connectionString = ConnectionString(sDBFile_);
        dbConn_.Open(connectionString);

        marker_ = "2";
        const int32_t oldStatus = startPass();

        marker_ = "3";
        std::string folder = sMediaDir_;
        if (folder.empty() || folder.back() != '/') {
            folder += '/';
        }

        marker_ = "4";
        FolderScan scan(sMediaDir_, vAudExt_.toStringArray(), vVidExt_.toStringArray(), FileList_);
        const bool listed = scan.dirlist(folder);
        const int32_t n = static_cast<int32_t>(FileList_.size());

        marker_ = "5";
        const int32_t fileCount = countRows();
        // A media folder that is missing, unmounted or cannot be listed is no
        // reason to empty a full database: nothing changes.
        if (!listed || (n == 0 && fileCount > 0 && scan.rootWasEmpty())) {
            keepDatabase(folder, listed, oldStatus);
            return;
        }

        marker_ = "6";
        const bool fill = n != fileCount;
        if (fill) {
            prepareFill(oldStatus == 1, n, connectionString);
            fillRows(n + fileCount);
        }

        marker_ = "10";
        completePass(fill);
    } catch (const runtime::Error& e) {
        reportPassError(e.description(), e.number());
    } catch (const std::bad_alloc&) {
        reportPassError(runtime::standardDescription(runtime::err::kOutOfMemory), runtime::err::kOutOfMemory);
    }
}

int32_t clsDB::startPass() {
    if (lPriority_ == 0) {
        lPriority_ = 3;
    }
    const int32_t oldStatus = lDBStatus_;
    lDBStatus_ = core::dbstatus::kRebuilding;
    raise([&] { events_.StatusChanged(core::dbstatus::kRebuilding); });
    FileList_.clear();
    progress(0, 1, 0, "", true);
    return oldStatus;
}

int32_t clsDB::countRows() {
    if (dbRS_.State() == ado::adStateOpen) {
        dbRS_.Close();
    }
    dbRS_.Open(kCountSql, dbConn_, ado::adOpenDynamic);
    const int32_t fileCount = dbRS_.Fields("fileCount").toLong();
    if (dbRS_.State() == ado::adStateOpen) {
        dbRS_.Close();
    }
    return fileCount;
}

void clsDB::keepDatabase(const std::string& folder, bool listed, int32_t oldStatus) {
    ErrH("An error occured in modDB.UpdateDBMain last_sql=" + insertText(lastInsert_) + " section: 4",
         listed ? "The media folder " + folder + " is empty; is its medium mounted?"
                : "The media folder " + folder + " cannot be listed",
         runtime::err::kPathNotFound);
    FileList_.clear();
    FileList_.shrink_to_fit();
    dbConn_.Close();
    lDBStatus_ = oldStatus;
    raise([&] { events_.StatusChanged(oldStatus); });
}

void clsDB::prepareFill(bool rebuild, int32_t n, const std::string& connectionString) {
    progress(0, 2, 0, (rebuild ? "adding " : "updating ") + std::to_string(n) + " records", true);
    if (lPriority_ == 1 || lPriority_ == 3) {
        std::string text = std::string(lPriority_ == 1 ? "db foreground " : "db background ") +
                           (rebuild ? "rebuild initiated" : "update initiated");
        progress(0, 10, 0, text, false);
    }
    if (!rebuild) {
        handshake(connectionString);
    }
    // A database made before the Track column gets it; any error here is
    // left for the inserts to meet.
    try {
        dbRS_.Open("SELECT TOP 1 Track FROM Media");
    } catch (const runtime::Error&) {
        try {
            dbConn_.Execute("ALTER TABLE Media ADD COLUMN Track LONG");
        } catch (const runtime::Error&) {
        }
    }
}

void clsDB::fillRows(int32_t lMax) {
    progress(0, 3, lMax, "", true);
    marker_ = "7";
    const std::vector<std::string> audio = vAudExt_.toStringArray(), video = vVidExt_.toStringArray();
    const tagreader::ReadTagOptions tagOptions{
        tagreader::ErrorPolicy::DropRecord,
        tagreader::Cover::Skip,
        [&](const std::string& p) { return static_cast<int>(GetMediaType(p, audio, video)); },
        {}};
    for (size_t i = 0; i < FileList_.size(); ++i) {
        const FileEntry& file = FileList_[i];
        progress(static_cast<int32_t>(i + 1), 4, lMax, file.relativePath, true);
        if (dbRS_.State() == ado::adStateOpen) {
            dbRS_.Close();
        }
        insertRow(file, tagOptions);
        group_.fileDone();
        servePendingCalls();
    }
}

void clsDB::insertRow(const FileEntry& file, const tagreader::ReadTagOptions& tagOptions) {
    marker_ = "8";
    group_.begin();
    const std::string full = sMediaDir_ + file.relativePath;
    tagreader::TagInfo tag = file.mediaType == 1 ? tagreader::ReadTag(full, tagOptions)
                                                 : tagreader::TagFromFileName(full, file.mediaType);
    const int16_t genreId = group_.genreId(dbRS_, tag.Genre, marker_);
    marker_ = "8d";
    // The values stay for the error report, which writes them as SQL text.
    lastInsert_ = {
        file.relativePath, file.stamp,           FixQuotes(tag.Title), FixQuotes(tag.Artist),
        genreId,           FixQuotes(tag.Album), file.mediaType,       ParentDirOf(file.relativePath),
        tag.Track};
    marker_ = "8e";
    dbConn_.Execute(kInsertMediaSql, lastInsert_);
}

void clsDB::completePass(bool filled) {
    group_.commit();
    if (filled) {
        // Statistics only speed up reads: without fresh ones the rows are
        // still all there, so a failure here does not fail the pass.
        try {
            RefreshStatistics(dbConn_);
        } catch (const runtime::Error&) {
            logCaught("the planner's statistics were not gathered");
        }
    }
    lDBStatus_ = core::dbstatus::kReady;
    // The pass's own work is done before the last events, so a client
    // that asks for the next pass from inside them is not refused.
    FileList_.clear();
    FileList_.shrink_to_fit();
    dbConn_.Close();
    dbRS_ = ado::Recordset();
    dbConn_ = ado::Connection();
    running_ = false;
    progress(0, 10, 0, "db pass complete", false);
    raise([&] { events_.StatusChanged(core::dbstatus::kReady); });
    progress(0, 7, 0, "", true);
}

void clsDB::reportPassError(const std::string& description, int32_t number) {
    // The rows written before the failure stay, as they did when every row
    // was its own commit.
    group_.keep();
    ErrH(
        "An error occured in modDB.UpdateDBMain last_sql=" + insertText(lastInsert_) + " section: " + marker_,
        description, number);
}

}  // namespace mediadb
