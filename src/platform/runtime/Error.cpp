/*
 * Builds the run-time error objects and maps system failures onto their numbers. An errno value is
 * first translated to a standard number, then joined with the failed call and the system's
 * message, and finally thrown. The standard texts come from one table, so errors made by number
 * and errors made from errno begin with the same wording.
 */
#include "platform/runtime/Error.h"

#include <cerrno>
#include <cstring>

namespace runtime {

// The base class is initialised first and copies the description before the member takes it by
// move, so what() and description() hold the same text.
Error::Error(int32_t number, std::string description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

std::string standardDescription(int32_t number) {
    switch (number) {
        case err::kInvalidProcedureCall:
            return "Invalid procedure call or argument";
        case err::kOverflow:
            return "Overflow";
        case err::kOutOfMemory:
            return "Out of memory";
        case err::kSubscriptOutOfRange:
            return "Subscript out of range";
        case err::kDivisionByZero:
            return "Division by zero";
        case err::kTypeMismatch:
            return "Type mismatch";
        case err::kInternalError:
            return "Internal error";
        case err::kBadFileNameOrNumber:
            return "Bad file name or number";
        case err::kFileNotFound:
            return "File not found";
        case err::kBadFileMode:
            return "Bad file mode";
        case err::kFileAlreadyOpen:
            return "File already open";
        case err::kDeviceIOError:
            return "Device I/O error";
        case err::kFileAlreadyExists:
            return "File already exists";
        case err::kDiskFull:
            return "Disk full";
        case err::kInputPastEnd:
            return "Input past end of file";
        case err::kTooManyFiles:
            return "Too many files";
        case err::kPermissionDenied:
            return "Permission denied";
        case err::kDiskNotReady:
            return "Disk not ready";
        case err::kPathFileAccessError:
            return "Path/File access error";
        case err::kPathNotFound:
            return "Path not found";
        case err::kObjectVariableNotSet:
            return "Object variable or With block variable not set";
        case err::kCannotCreateObject:
            return "ActiveX component can't create object";
        case err::kAutomationError:
            return "Automation error";
        default:
            return "Application-defined or object-defined error";
    }
}

Error makeError(int32_t number, std::string source) {
    return Error(number, standardDescription(number), std::move(source));
}

Error errnoError(int errnoValue, const std::string& what) {
    // Stays in force for an errno value that the switch does not list.
    int32_t number = err::kInternalError;
    switch (errnoValue) {
        case ENOENT:
            number = err::kFileNotFound;
            break;
        // Here a component in the middle of the path is not a directory, so the path is at fault
        // rather than the file.
        case ENOTDIR:
            number = err::kPathNotFound;
            break;
        case EACCES:
        case EPERM:
        // A read-only file system is reported like missing rights, since the write is refused
        // either way.
        case EROFS:
            number = err::kPermissionDenied;
            break;
        case ENOSPC:
        case EDQUOT:
            number = err::kDiskFull;
            break;
        case EIO:
            number = err::kDeviceIOError;
            break;
        case EEXIST:
            number = err::kFileAlreadyExists;
            break;
        case ENOMEM:
            number = err::kOutOfMemory;
            break;
        case EMFILE:
        case ENFILE:
            number = err::kTooManyFiles;
            break;
        case EBADF:
            number = err::kBadFileNameOrNumber;
            break;
        // The path was found, but what it names does not allow the operation.
        case EISDIR:
        case ELOOP:
        case ENAMETOOLONG:
        case ENOTEMPTY:
        case EXDEV:
        case EBUSY:
        case ETXTBSY:
            number = err::kPathFileAccessError;
            break;
        default:
            break;
    }
    // For ENOENT and "open /x/settings.ini" the description reads "File not found (open
    // /x/settings.ini: ...)", ending in the system's text. The part in parentheses also becomes
    // the error's source.
    const std::string why = what + ": " + std::strerror(errnoValue);
    return Error(number, standardDescription(number) + " (" + why + ")", why);
}

// Call this directly after the failed call, because another library call in between may change
// errno.
void throwErrno(const char* call) {
    throwErrno(errno, call);
}

// Taking the value as an argument lets a caller save errno, clean up, and then throw.
void throwErrno(int errnoValue, const std::string& call) {
    throw errnoError(errnoValue, call);
}

}  // namespace runtime
