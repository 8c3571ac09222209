/*
 * Runs SQL written for Access on one SQLite connection and hands the rows back as Variants. A text
 * is translated, compiled, bound and stepped; run() takes its statement from a cache and resets it
 * afterwards, while runBounded() compiles its own under a QueryGuard and finalizes it. Both meet
 * in collect(), which binds, steps and converts. open() must succeed before either, and close()
 * finalizes the cached statements before the connection goes. The handle is opened without
 * SQLite's mutex, so two threads must not use one session at the same time.
 */
#include "platform/ado/Session.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/ado/AccessSql.h"
#include "platform/ado/Collations.h"
#include "platform/ado/QueryGuard.h"
#include "platform/ado/TextRules.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace ado::detail {

namespace {

constexpr size_t kCacheSize = 24;
constexpr int kBusyTimeoutMs = 10000;

std::string_view textOf(int len, const void* data) {
    return len <= 0 ? std::string_view()
                    : std::string_view(static_cast<const char*>(data), static_cast<size_t>(len));
}

// What SQLite said, as our error: a damaged file as DamagedDatabase.
[[noreturn]] void throwDriverError(int rc, const std::string& message) {
    // The low byte is the primary code, so extended codes count as damage too: SQLITE_CORRUPT_VTAB
    // is 267, and 267 & 0xFF is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        throw DamagedDatabase(message);
    }
    throw runtime::Error(err::kDriverError, message, "ado");
}

bool isDateColumn(const char* declType) {
    return declType != nullptr && runtime::equalsIgnoreCase(declType, "DATETIME");
}

// `isDate`: the column is declared DATETIME, so its text is read as a date.
runtime::Variant columnValue(sqlite3_stmt* stmt, int i, bool isDate) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, i);
            // What fits 32 bits stays an integer; anything larger becomes a double, exact up to
            // 2^53. So 3000000000 comes back as 3000000000.0 instead of being cut to 32 bits.
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                return runtime::Variant(static_cast<int32_t>(v));
            }
            return runtime::Variant(static_cast<double>(v));
        }
        case SQLITE_FLOAT:
            return runtime::Variant(sqlite3_column_double(stmt, i));
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The pointer is fetched before the length, the order SQLite documents for a size that
            // fits the data. An empty blob gives a null pointer, which textOf turns into an empty
            // view.
            const void* data = sqlite3_column_blob(stmt, i);
            std::string s(textOf(sqlite3_column_bytes(stmt, i), data));
            if (isDate) {
                if (auto d = parseStoredDate(s)) {
                    return runtime::Variant(*d);
                }
            }
            return runtime::Variant(std::move(s));
        }
        default:
            return runtime::Variant();
    }
}

}  // namespace

Session::~Session() {
    close();
}

void Session::fail(int rc) const {
    throwDriverError(rc, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
}

void Session::open(const std::string& path) {
    // The old connection goes first, so after a failed open the session is closed rather than
    // still on the previous file.
    close();
    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE: a missing file is an error, never a new database.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. That handle holds the message, so
        // the text is copied before the handle is closed.
        std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throwDriverError(rc, message + ": " + path);
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Two arguments to fts3_tokenizer() swap in a tokenizer from a pointer
    // a query hands it; nothing here wants that, whatever the build allows.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    registerTextRules(db_);
    // Readers and the writer work side by side; a crash loses at most the
    // last commits, never the file.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // A file that is no database fails here rather than at the first query.
    rc = sqlite3_exec(db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        close();
        throwDriverError(rc, message + ": " + path);
    }
}

void Session::close() noexcept {
    // sqlite3_close_v2 keeps a connection alive while statements remain, so the cached ones are
    // finalized first. On a session already closed this does nothing.
    for (auto& c : cache_) {
        sqlite3_finalize(c.stmt);
    }
    cache_.clear();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3_stmt* Session::compile(const std::string& accessSql) {
    std::string sql = translateSql(accessSql);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        fail(rc);
    }
    if (stmt == nullptr) {
        throw runtime::Error(err::kDriverError, "no statement in the SQL text", "ado");
    }
    // One statement per call: "SELECT 1; " passes, but "SELECT 1; SELECT 2" is refused, since
    // SQLite compiles just the first and the rest would be dropped silently. The statement has no
    // owner yet, so it is finalized here.
    if (tail != nullptr && std::string_view(tail).find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        sqlite3_finalize(stmt);
        throw runtime::Error(err::kDriverError, "Characters found after end of SQL statement.", "ado");
    }
    return stmt;
}

// The key is the text before translation, matched exactly, so a hit skips both translating and
// compiling. The cache owns the statement: callers reset it but must not finalize it, nor hold it
// past a later prepare(), which can evict it.
sqlite3_stmt* Session::prepare(const std::string& accessSql) {
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->sql == accessSql) {
            cache_.splice(cache_.begin(), cache_, it);
            return it->stmt;
        }
    }
    sqlite3_stmt* stmt = compile(accessSql);
    cache_.push_front({accessSql, stmt});
    // The new entry is at the front, so a 25th text pushes out the least recently used one.
    if (cache_.size() > kCacheSize) {
        sqlite3_finalize(cache_.back().stmt);
        cache_.pop_back();
    }
    return stmt;
}

void Session::requireOpen() const {
    if (db_ == nullptr) {
        throw runtime::Error(
            err::kConnectionInvalid,
            "The connection cannot be used to perform this operation. It is either closed or "
            "invalid in this context.",
            "ado");
    }
}

size_t Session::run(const std::string& accessSql, const Parameters& parameters,
                    std::vector<std::string>* names, std::vector<runtime::Variant>* values, bool readOnly) {
    requireOpen();
    sqlite3_stmt* stmt = prepare(accessSql);
    if (readOnly && sqlite3_stmt_readonly(stmt) == 0) {
        throw runtime::Error(err::kDriverError, "The statement would change the database.", "ado");
    }
    // Runs on return and on a throw alike. Without the reset, a statement left early could keep
    // its read transaction open, and the next run could not bind to it; clearing drops the old
    // parameter values.
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() {
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
        }
    } reset{stmt};
    return collect(stmt, parameters, names, values, std::numeric_limits<size_t>::max(), nullptr);
}

size_t Session::runBounded(const std::string& accessSql, const QueryBounds& bounds,
                           std::vector<std::string>& names, std::vector<runtime::Variant>& values,
                           bool& cut) {
    requireOpen();
    // Compiled under the guard, and never cached: a statement of the same
    // text compiled without it would skip its checks.
    const QueryGuard guard(db_, bounds);
    // Declared after the guard and so destroyed before it: the statement is gone when the guard
    // lifts its rules.
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } statement{compile(accessSql)};
    if (sqlite3_stmt_readonly(statement.s) == 0) {
        throw runtime::Error(err::kDriverError, "The statement would change the database.", "ado");
    }
    try {
        return collect(statement.s, {}, &names, &values, bounds.maxRows, &cut);
    } catch (const runtime::Error&) {
        // An interrupted step arrives as a plain driver error; the guard's flag tells a timeout
        // from other failures, which pass on unchanged.
        if (guard.timedOut()) {
            throw runtime::Error(err::kDriverError, "The query ran past its time limit.", "ado");
        }
        throw;
    }
}

size_t Session::collect(sqlite3_stmt* stmt, const Parameters& parameters, std::vector<std::string>* names,
                        std::vector<runtime::Variant>* values, size_t maxRows, bool* cut) {
    // SQLite reads an unbound parameter as NULL, so a wrong count is refused instead of quietly
    // giving a wrong result.
    if (static_cast<int>(parameters.size()) != sqlite3_bind_parameter_count(stmt)) {
        throw runtime::Error(err::kDriverError, "wrong number of parameters for the SQL text", "ado");
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        const runtime::Variant& v = parameters[i];
        int at = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        switch (v.kind()) {
            case runtime::Variant::Kind::Empty:
                rc = sqlite3_bind_null(stmt, at);
                break;
            case runtime::Variant::Kind::Boolean:
                // True goes in as -1, the value Access uses for it.
                rc = sqlite3_bind_int(stmt, at, v.toBoolean() ? -1 : 0);
                break;
            case runtime::Variant::Kind::Integer:
            case runtime::Variant::Kind::Long:
                rc = sqlite3_bind_int(stmt, at, v.toLong());
                break;
            case runtime::Variant::Kind::Date: {
                // The canonical form gives the parameter the same spelling as dates stored that
                // way. SQLITE_TRANSIENT makes SQLite copy the text, which ends with this block.
                std::string text = canonicalDateText(*v.getIf<runtime::Date>());
                rc =
                    sqlite3_bind_text(stmt, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case runtime::Variant::Kind::String: {
                const std::string& s = *v.getIf<std::string>();
                rc = sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                break;
            }
            case runtime::Variant::Kind::StringArray:
                throw runtime::makeError(runtime::err::kTypeMismatch, "ado");
            default:
                rc = sqlite3_bind_double(stmt, at, v.toDouble());
                break;
        }
        if (rc != SQLITE_OK) {
            fail(rc);
        }
    }

    const int columns = sqlite3_column_count(stmt);
    if (names != nullptr) {
        names->clear();
        for (int c = 0; c < columns; ++c) {
            const char* n = sqlite3_column_name(stmt, c);
            names->emplace_back(n != nullptr ? n : "");
        }
    }
    std::vector<bool> dateColumns;
    size_t rows = 0;
    while (true) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            fail(rc);
        }
        // Tested only once a further row has arrived, so cut means that rows were really left.
        // With maxRows 2 and three rows, the third step finds rows at 2 and sets it; with exactly
        // two rows that step returns SQLITE_DONE and cut stays as the caller set it. run() passes
        // a null cut, which works because its limit is the largest size_t.
        if (rows == maxRows) {
            *cut = true;
            break;
        }
        ++rows;
        if (values != nullptr) {
            // Read after the first step, which may have prepared the
            // statement anew; the declared types then hold for every row.
            if (rows == 1) {
                for (int c = 0; c < columns; ++c) {
                    dateColumns.push_back(isDateColumn(sqlite3_column_decltype(stmt, c)));
                }
            }
            for (int c = 0; c < columns; ++c) {
                values->push_back(columnValue(stmt, c, dateColumns[static_cast<size_t>(c)]));
            }
        }
    }
    return rows;
}

}  // namespace ado::detail
