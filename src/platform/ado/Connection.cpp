/*
 * A thin front over a shared Session, which does the database work. Open takes the path out of the
 * connection string, and the transaction calls are plain SQL statements sent through Execute. A
 * connection that was moved from has no session, so each method checks for that first.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/Session.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace ado {

namespace {

// The database path: everything after "DBQ=" (letter case ignored).
std::string pathOf(const std::string& connectionString) {
    // The capitals serve only to find the key; the path is cut from the original and keeps its
    // letter case. Offsets agree because ASCII folding does not change the length.
    std::string upper = runtime::toUpperAscii(connectionString);
    size_t at = upper.find("DBQ=");
    if (at == std::string::npos || at + 4 >= connectionString.size()) {
        throw runtime::Error(err::kDriverError, "Data source name not found and no default driver specified",
                             "ado");
    }
    // Takes everything to the end: "Driver={x};DBQ=/m/Tags.mdb" gives "/m/Tags.mdb". DBQ must
    // therefore be the last entry.
    return connectionString.substr(at + 4);
}

}  // namespace

Connection::Connection() : session_(std::make_shared<detail::Session>()) {}
Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

void Connection::Open(const std::string& connectionString) {
    if (!session_) {
        session_ = std::make_shared<detail::Session>();
    }
    if (session_->isOpen()) {
        throw runtime::Error(err::kObjectOpen, "Operation is not allowed when the object is open.", "ado");
    }
    session_->open(pathOf(connectionString));
}

void Connection::Close() noexcept {
    if (session_) {
        // The session object itself is kept, so the same connection can be opened again.
        session_->close();
    }
}

int32_t Connection::State() const noexcept {
    return session_ && session_->isOpen() ? adStateOpen : adStateClosed;
}

void Connection::Execute(const std::string& sql, const Parameters& parameters) {
    if (!session_) {
        session_ = std::make_shared<detail::Session>();
    }
    // The null pointers stand where a query would pass its receivers for names and rows.
    session_->run(sql, parameters, nullptr, nullptr);
}

void Connection::BeginTrans() {
    Execute("BEGIN IMMEDIATE");
}

void Connection::CommitTrans() {
    Execute("COMMIT");
}

void Connection::RollbackTrans() {
    Execute("ROLLBACK");
}

}  // namespace ado
