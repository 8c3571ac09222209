#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Error.h"
#include "platform/runtime/Variant.h"

namespace event {
class Clock;
}

namespace ado {

enum CursorTypeEnum : int32_t {
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3,
};

enum ObjectStateEnum : int32_t {
    adStateClosed = 0,
    adStateOpen = 1,
};

// Error numbers the layer raises (runtime::Error).
namespace err {
constexpr int32_t kDriverError = -2147467259;  // the database said no; the description is its message
constexpr int32_t kNoCurrentRecord = 3021;
constexpr int32_t kItemNotFound = 3265;
constexpr int32_t kObjectClosed = 3704;
constexpr int32_t kObjectOpen = 3705;
constexpr int32_t kConnectionInvalid = 3709;
}  // namespace err

// Values for the "?" marks of a statement, in order. A Date is stored in
// the database's one date form; Empty is NULL.
using Parameters = std::vector<runtime::Variant>;

// The file is no database or a damaged one ("file is not a database",
// "database disk image is malformed"): unlike a lock or a read error,
// waiting or trying again does not help.
class DamagedDatabase : public runtime::Error {
public:
    explicit DamagedDatabase(std::string description)
        : runtime::Error(err::kDriverError, std::move(description), "ado") {}
};

// Bounds on a query whose text comes from outside (a list file): it may read
// only `tables` and call only harmless functions (no recursion), a text or
// blob it makes is at most `maxLength` bytes, it is stopped once it has run
// `timeLimit` on `clock`, and rows past `maxRows` are not read.
struct QueryBounds {
    std::vector<std::string> tables;
    size_t maxRows = 0;
    size_t maxLength = 0;
    std::chrono::milliseconds timeLimit{0};
    const event::Clock* clock = nullptr;
};

namespace detail {
class Session;
}

// The connection to the media database: an SQLite file reached with the
// connection string "Driver={...};DBQ=<path>". Access SQL text runs as the
// system writes it (the layer bridges where SQLite differs); text columns
// declared TEXTNOCASE compare, group and sort without regard to letter
// case, and DATETEXT ones as dates (Collations.h).
class Connection {
public:
    Connection();
    ~Connection();
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the file named after "DBQ=". The file must exist: opening never
    // creates one. Throws runtime::Error.
    void Open(const std::string& connectionString);
    void Close() noexcept;
    int32_t State() const noexcept;

    // Runs one statement that returns no rows. Throws runtime::Error.
    void Execute(const std::string& sql, const Parameters& parameters = {});

    // A transaction: BeginTrans takes the file's write lock at once (other
    // writers wait for the commit; readers go on and see the last one).
    // Closing the connection rolls an open one back. Throw runtime::Error.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

private:
    friend class Recordset;
    std::shared_ptr<detail::Session> session_;
};

// The recordset of a query: the rows are read when it opens, so an open
// recordset holds no lock on the file.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs the query on the connection. Throws runtime::Error.
    void Open(const std::string& source, Connection& activeConnection, int32_t cursorType = adOpenForwardOnly,
              const Parameters& parameters = {});
    // Runs the query on the connection the recordset was last opened with;
    // error 3709 when it has none or that connection is closed.
    void Open(const std::string& source);
    // Runs the query only when it is one statement that changes nothing
    // (text that comes from outside); error otherwise. Throws runtime::Error.
    void OpenReadOnly(const std::string& source, Connection& activeConnection);
    // The same within the bounds; a query they refuse, or one stopped at its
    // time limit, is an error. Throws runtime::Error.
    void OpenReadOnly(const std::string& source, Connection& activeConnection, const QueryBounds& bounds);
    // The last bounded query had rows past its bound.
    bool rowsCut() const noexcept { return rowsCut_; }
    void Close() noexcept;
    int32_t State() const noexcept;

    // Before the first row / after the last (both for no rows). Error 3704 when closed.
    bool bof() const;
    bool eof() const;
    void MoveFirst();
    void MoveNext();
    int32_t RecordCount() const;

    // The value of a column of the current row, by name (letter case
    // ignored). Error 3265 for an unknown name, 3021 when there is no
    // current row.
    runtime::Variant Fields(const std::string& name) const;
    size_t FieldCount() const;
    runtime::Variant Fields(size_t index) const;

private:
    void requireOpen() const;
    void run(detail::Session& session, const std::string& source, const Parameters& parameters,
             bool readOnly = false);

    std::weak_ptr<detail::Session> connection_;
    bool open_ = false;
    std::vector<std::string> names_;
    std::vector<runtime::Variant> values_;  // row after row
    size_t rows_ = 0;
    size_t position_ = 0;
    bool rowsCut_ = false;
};

}  // namespace ado
