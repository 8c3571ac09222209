#include "platform/ado/QueryGuard.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "platform/runtime/Convert.h"

namespace ado::detail {

namespace {

// Functions that compute on the values they are given and nothing else:
// none makes a value longer than the length bound lets it, reads a file,
// or hands out a pointer (fts3_tokenizer) or much memory (zeroblob).
constexpr std::array<std::string_view, 24> kHarmlessFunctions = {
    "abs",   "avg",    "coalesce",  "count", "glob",  "ifnull", "instr",   "length",
    "like",  "lower",  "ltrim",     "max",   "min",   "nullif", "replace", "round",
    "rtrim", "substr", "substring", "sum",   "total", "trim",   "typeof",  "upper",
};

// VM steps between two looks at the clock.
constexpr int kProgressSteps = 1000;

bool isHarmless(const char* function) {
    return function != nullptr &&
           std::any_of(kHarmlessFunctions.begin(), kHarmlessFunctions.end(),
                       [&](std::string_view f) { return runtime::equalsIgnoreCase(f, function); });
}

}  // namespace

QueryGuard::QueryGuard(sqlite3* db, const QueryBounds& bounds)
    : db_(db),
      bounds_(bounds),
      deadline_(bounds.clock->now() + bounds.timeLimit),
      oldLength_(sqlite3_limit(db, SQLITE_LIMIT_LENGTH,
                               static_cast<int>(std::min<size_t>(bounds.maxLength, INT_MAX)))) {
    sqlite3_set_authorizer(db_, &QueryGuard::authorize, this);
    sqlite3_progress_handler(db_, kProgressSteps, &QueryGuard::progress, this);
}

QueryGuard::~QueryGuard() {
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    sqlite3_set_authorizer(db_, nullptr, nullptr);
    sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, oldLength_);
}

int QueryGuard::authorize(void* self, int action, const char* a, const char* b, const char* /*db*/,
                          const char* /*view*/) {
    const QueryGuard& guard = *static_cast<const QueryGuard*>(self);
    switch (action) {
        case SQLITE_SELECT:
            return SQLITE_OK;
        case SQLITE_READ:
            for (const std::string& table : guard.bounds_.tables) {
                if (a != nullptr && runtime::equalsIgnoreCase(table, a)) {
                    return SQLITE_OK;
                }
            }
            return SQLITE_DENY;
        case SQLITE_FUNCTION:
            return isHarmless(b) ? SQLITE_OK : SQLITE_DENY;
        default:
            // Recursion, pragmas, attaching, writing: never from outside.
            return SQLITE_DENY;
    }
}

int QueryGuard::progress(void* self) {
    QueryGuard& guard = *static_cast<QueryGuard*>(self);
    guard.timedOut_ = guard.timedOut_ || guard.bounds_.clock->now() >= guard.deadline_;
    return guard.timedOut_ ? 1 : 0;
}

}  // namespace ado::detail
