#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace runtime {

// The run-time error that the layers throw and the system's procedures trap:
// a number, a description and the source that raised it, as the error object
// the procedures were written against carries them.
class Error : public std::runtime_error {
public:
    Error(int32_t number, std::string description, std::string source = {});

    int32_t number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    const std::string& source() const noexcept { return source_; }

private:
    int32_t number_;
    std::string description_;
    std::string source_;
};

// Error numbers with a standard description.
namespace err {
constexpr int32_t kInvalidProcedureCall = 5;
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kDivisionByZero = 11;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kInternalError = 51;
constexpr int32_t kBadFileNameOrNumber = 52;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kBadFileMode = 54;
constexpr int32_t kFileAlreadyOpen = 55;
constexpr int32_t kDeviceIOError = 57;
constexpr int32_t kFileAlreadyExists = 58;
constexpr int32_t kDiskFull = 61;
constexpr int32_t kInputPastEnd = 62;
constexpr int32_t kTooManyFiles = 67;
constexpr int32_t kPermissionDenied = 70;
constexpr int32_t kDiskNotReady = 71;
constexpr int32_t kPathFileAccessError = 75;
constexpr int32_t kPathNotFound = 76;
constexpr int32_t kObjectVariableNotSet = 91;
constexpr int32_t kCannotCreateObject = 429;
constexpr int32_t kAutomationError = 440;
}  // namespace err

// The standard description of an error number ("Overflow" for 6); a number
// without one gives "Application-defined or object-defined error".
std::string standardDescription(int32_t number);

// An error with its standard description.
Error makeError(int32_t number, std::string source = {});

// An error from an errno value, mapped onto the nearest standard number
// (ENOENT: file not found, EACCES: permission denied, ENOSPC: disk full...;
// internal error only for values with no file meaning). The description
// keeps `what` (the failed call, say "open /x/settings.ini") and the
// system's text, so the log tells what failed and why.
Error errnoError(int errnoValue, const std::string& what);

// The one way the platform layers turn a failed system call into their
// error: throws errnoError for errno (or `errnoValue`) and `call`.
[[noreturn]] void throwErrno(const char* call);
[[noreturn]] void throwErrno(int errnoValue, const std::string& call);

}  // namespace runtime
