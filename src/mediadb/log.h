#pragma once

namespace mediadb {

// For a handler that carries on past an error: one line to standard error,
// "vaskorune: ", `what` and the error being handled. The front end that
// started us keeps it with its own output. Call only inside a catch block.
void logCaught(const char* what) noexcept;

}  // namespace mediadb
