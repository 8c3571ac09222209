#pragma once

#include "platform/ado/Connection.h"
#include "platform/event/Clock.h"

struct sqlite3;

namespace ado::detail {

// While it lives, the connection compiles and runs only what a query from
// outside may: reads of the bounds' tables, the harmless functions, no
// recursion, texts and blobs no longer than the bounds' length; and a
// statement still running when the time limit has passed is interrupted.
// The connection's own rules come back when it ends.
class QueryGuard {
public:
    QueryGuard(sqlite3* db, const QueryBounds& bounds);
    ~QueryGuard();
    QueryGuard(const QueryGuard&) = delete;
    QueryGuard& operator=(const QueryGuard&) = delete;

    bool timedOut() const noexcept { return timedOut_; }

private:
    static int authorize(void* self, int action, const char* a, const char* b, const char* db,
                         const char* view);
    static int progress(void* self);

    sqlite3* db_;
    const QueryBounds& bounds_;
    event::SteadyTime deadline_;
    int oldLength_;
    bool timedOut_ = false;
};

}  // namespace ado::detail
