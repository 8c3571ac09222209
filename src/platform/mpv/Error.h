#pragma once

#include <string>
#include <system_error>

namespace mpv {

// libmpv's error codes (negative numbers) as one error category.
const std::error_category& errorCategory() noexcept;

// The error a failed libmpv call throws; `what` names the call.
class Error : public std::system_error {
public:
    Error(int code, const std::string& what) : std::system_error(code, errorCategory(), what) {}
};

// libmpv's own text for an error code ("property unavailable" ...).
std::string errorText(int code);

}  // namespace mpv
