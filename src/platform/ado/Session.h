#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "platform/ado/Connection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ado::detail {

// One open SQLite database with our collations and LIKE registered, and a
// small cache of prepared statements keyed by their text.
class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void open(const std::string& path);
    void close() noexcept;
    bool isOpen() const noexcept { return db_ != nullptr; }

    // Runs a statement; when `names`/`values` are given, collects the
    // column names and the rows (values row after row). Returns the rows.
    // `readOnly` refuses a statement that would change the database.
    size_t run(const std::string& accessSql, const Parameters& parameters, std::vector<std::string>* names,
               std::vector<runtime::Variant>* values, bool readOnly = false);

    // Runs a read-only statement, without parameters, within the bounds
    // (QueryGuard.h); `cut` tells whether rows past maxRows were left.
    size_t runBounded(const std::string& accessSql, const QueryBounds& bounds,
                      std::vector<std::string>& names, std::vector<runtime::Variant>& values, bool& cut);

private:
    struct Cached {
        std::string sql;
        sqlite3_stmt* stmt;
    };
    sqlite3_stmt* prepare(const std::string& accessSql);
    // A new statement of the text, not cached.
    sqlite3_stmt* compile(const std::string& accessSql);
    void requireOpen() const;
    // Binds the parameters and steps through the rows, at most maxRows.
    size_t collect(sqlite3_stmt* stmt, const Parameters& parameters, std::vector<std::string>* names,
                   std::vector<runtime::Variant>* values, size_t maxRows, bool* cut);
    [[noreturn]] void fail(int rc) const;

    sqlite3* db_ = nullptr;
    std::list<Cached> cache_;  // most recently used first
};

}  // namespace ado::detail
