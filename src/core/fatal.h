#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/Error.h"

namespace core {

// The fatal error report: logs message + "  : " + description + " :  Error
// number " + number, shows it in a critical message box titled "Drivolantix
// Error" with "Click ok to terminate the application", and unloads every
// form, which ends the program once the caller returns. A description of
// exactly "Skin Error" is logged only.
void ReportFatalError(const std::string& message, const std::string& description, int32_t number,
                      int32_t unused = 0);

// The text the report logs and shows.
std::string FatalErrorText(const std::string& message, const std::string& description, int32_t number);

// Logs an error in the report's words, without the box: for procedures
// that log their errors and go on.
void LogError(const std::string& message, const runtime::Error& error);

// Any error as the run-time error a trap sees: a runtime::Error as it is,
// out of memory as error 7, a file-system error as its errno's file error,
// anything else as an internal error (51).
runtime::Error asRuntimeError(const std::exception& e);

// The error trap of a procedure that hands its errors to the fatal report:
//   trap("An error occured in cVolume.VolumeMin ", [&] { ... });
// Returns whether the body ran to its end.
template <typename Body>
bool trap(const std::string& message, Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        runtime::Error err = asRuntimeError(e);
        ReportFatalError(message, err.description(), err.number(), 0);
        return false;
    }
}

// The trap of a procedure whose report names the step that failed, as the
// updater's section marker does: the body is given the step number and sets
// it before each numbered step; the report's message is `message` +
// "at line number " + the step reached.
//   trapAtLine("An error occured in playlists.moveup ", [&](int32_t& line) { line = 1; ... });
template <typename Body>
bool trapAtLine(const std::string& message, Body&& body) {
    int32_t line = 0;
    try {
        std::forward<Body>(body)(line);
        return true;
    } catch (const std::exception& e) {
        runtime::Error err = asRuntimeError(e);
        ReportFatalError(message + "at line number " + std::to_string(line), err.description(), err.number(),
                         0);
        return false;
    }
}

// Runs the body and returns the error it raised, if any: for procedures
// that skip a failing statement and go on with the next one.
template <typename Body>
std::optional<runtime::Error> attempt(Body&& body) {
    try {
        std::forward<Body>(body)();
        return std::nullopt;
    } catch (const std::exception& e) {
        return asRuntimeError(e);
    }
}

}  // namespace core
