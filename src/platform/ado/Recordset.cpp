/*
 * Loads a query's result into memory and lets a caller walk it row by row. Opening runs the SQL
 * through the connection's Session, and the column names and values then move into this object, so
 * reading a row no longer touches SQLite. position_ is the current row and equals rows_ once the
 * walk has passed the last one. An open recordset must be closed before it is opened again; Close
 * keeps the link to the session, which Open with the text alone then reuses.
 */
#include "platform/ado/Connection.h"
#include "platform/ado/Session.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"

namespace ado {

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

void Recordset::run(detail::Session& session, const std::string& source, const Parameters& parameters,
                    bool readOnly) {
    if (open_) {
        throw runtime::Error(err::kObjectOpen, "Operation is not allowed when the object is open.", "ado");
    }
    // The results gather in locals and move into the members only after the session returns, so a
    // statement that throws leaves the recordset closed and its old fields untouched.
    std::vector<std::string> names;
    std::vector<runtime::Variant> values;
    size_t rows = session.run(source, parameters, &names, &values, readOnly);
    names_ = std::move(names);
    values_ = std::move(values);
    rows_ = rows;
    position_ = 0;
    rowsCut_ = false;
    open_ = true;
}

void Recordset::Open(const std::string& source, Connection& activeConnection, int32_t /*cursorType*/,
                     const Parameters& parameters) {
    // A connection without a session gets one that is not open, so the call fails in
    // Session::requireOpen with the usual error rather than on a null pointer.
    if (!activeConnection.session_) {
        activeConnection.session_ = std::make_shared<detail::Session>();
    }
    connection_ = activeConnection.session_;
    run(*activeConnection.session_, source, parameters);
}

void Recordset::OpenReadOnly(const std::string& source, Connection& activeConnection) {
    if (!activeConnection.session_) {
        activeConnection.session_ = std::make_shared<detail::Session>();
    }
    connection_ = activeConnection.session_;
    run(*activeConnection.session_, source, {}, true);
}

void Recordset::OpenReadOnly(const std::string& source, Connection& activeConnection,
                             const QueryBounds& bounds) {
    if (open_) {
        throw runtime::Error(err::kObjectOpen, "Operation is not allowed when the object is open.", "ado");
    }
    if (!activeConnection.session_) {
        activeConnection.session_ = std::make_shared<detail::Session>();
    }
    connection_ = activeConnection.session_;
    std::vector<std::string> names;
    std::vector<runtime::Variant> values;
    bool cut = false;
    rows_ = activeConnection.session_->runBounded(source, bounds, names, values, cut);
    names_ = std::move(names);
    values_ = std::move(values);
    position_ = 0;
    rowsCut_ = cut;
    open_ = true;
}

void Recordset::Open(const std::string& source) {
    // The locked pointer keeps the session alive until the statement has run; the recordset itself
    // does not own it.
    auto session = connection_.lock();
    if (!session || !session->isOpen()) {
        throw runtime::Error(
            err::kConnectionInvalid,
            "The connection cannot be used to perform this operation. It is either closed or "
            "invalid in this context.",
            "ado");
    }
    run(*session, source, {});
}

void Recordset::Close() noexcept {
    open_ = false;
    rowsCut_ = false;
    names_.clear();
    values_.clear();
    rows_ = 0;
    position_ = 0;
}

int32_t Recordset::State() const noexcept {
    return open_ ? adStateOpen : adStateClosed;
}

void Recordset::requireOpen() const {
    if (!open_) {
        throw runtime::Error(err::kObjectClosed, "Operation is not allowed when the object is closed.",
                             "ado");
    }
}

// The position starts at 0 and MoveNext only adds to it, so it cannot stand before the first row.
// That leaves BOF to mean an empty result, where eof() is true as well.
bool Recordset::bof() const {
    requireOpen();
    return rows_ == 0;
}

bool Recordset::eof() const {
    requireOpen();
    return position_ >= rows_;
}

void Recordset::MoveFirst() {
    requireOpen();
    position_ = 0;
}

// With 3 rows, the third call moves from row 2 to position 3, which is EOF and allowed; the fourth
// throws.
void Recordset::MoveNext() {
    requireOpen();
    if (position_ >= rows_) {
        throw runtime::Error(err::kNoCurrentRecord,
                             "Either BOF or EOF is True, or the current record has been deleted. Requested "
                             "operation requires a current record.",
                             "ado");
    }
    ++position_;
}

int32_t Recordset::RecordCount() const {
    requireOpen();
    return static_cast<int32_t>(rows_);
}

size_t Recordset::FieldCount() const {
    requireOpen();
    return names_.size();
}

runtime::Variant Recordset::Fields(size_t index) const {
    requireOpen();
    if (index >= names_.size()) {
        throw runtime::Error(err::kItemNotFound,
                             "Item cannot be found in the collection corresponding to the requested name or "
                             "ordinal.",
                             "ado");
    }
    if (position_ >= rows_) {
        throw runtime::Error(err::kNoCurrentRecord,
                             "Either BOF or EOF is True, or the current record has been deleted. Requested "
                             "operation requires a current record.",
                             "ado");
    }
    // Values lie row after row: with 3 columns, field 1 of row 2 is element 2 * 3 + 1 = 7.
    return values_[position_ * names_.size() + index];
}

runtime::Variant Recordset::Fields(const std::string& name) const {
    requireOpen();
    for (size_t i = 0; i < names_.size(); ++i) {
        if (runtime::equalsIgnoreCase(names_[i], name)) {
            return Fields(i);
        }
    }
    // No name matched. This index is one past the last column, so the other overload throws
    // kItemNotFound.
    return Fields(names_.size());
}

}  // namespace ado
