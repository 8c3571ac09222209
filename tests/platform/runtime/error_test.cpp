/*
 * Checks that throwErrno turns a system error code into a numbered runtime Error whose description
 * also names the failed call and the system's reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/runtime/Error.h"

namespace {

TEST(ThrowErrno, MapsErrnoOntoTheRuntimeErrorAndKeepsTheCallAndTheReason) {
    struct Case {
        int errnoValue;
        int32_t number;
        const char* description;
    };
    const Case cases[] = {
        {ENOENT, 53, "File not found"},         {EACCES, 70, "Permission denied"},
        {EPERM, 70, "Permission denied"},       {ENOSPC, 61, "Disk full"},
        {EEXIST, 58, "File already exists"},    {EMFILE, 67, "Too many files"},
        {EIO, 57, "Device I/O error"},          {ENOTDIR, 76, "Path not found"},
        {EISDIR, 75, "Path/File access error"}, {EAGAIN, 51, "Internal error"},
    };
    for (const Case& c : cases) {
        // Set right before the call, as the one-argument form reads errno and any library call in
        // between could change it.
        errno = c.errnoValue;
        try {
            runtime::throwErrno("open /x/settings.ini");
            ADD_FAILURE() << "nothing thrown";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.number(), c.number) << c.description;
            // The reason is taken from strerror because its wording depends on the C library.
            EXPECT_EQ(e.description(), std::string(c.description) +
                                           " (open /x/settings.ini: " + std::strerror(c.errnoValue) + ")");
        }
    }
    // This form gets the code as an argument and does not need errno.
    EXPECT_THROW(runtime::throwErrno(EACCES, "bind /run/x"), runtime::Error);
}

}  // namespace
