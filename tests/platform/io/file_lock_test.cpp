#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/io/FileLock.h"
#include "support/ProgramFolder.h"

// One holder at a time, also within one process; the next one gets it as
// soon as the holder lets go.
TEST(FileLock, OneHolderAtATime) {
    testsupport::TempDir dir;
    const auto path = dir.path() / "instance.lock";
    io::UniqueFd first = io::tryLockFile(path);
    ASSERT_TRUE(first);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(io::tryLockFile(path));
    EXPECT_TRUE(io::tryLockFile(dir.path() / "other.lock")) << "another file is another lock";
    first.reset();
    EXPECT_TRUE(io::tryLockFile(path));
    EXPECT_ANY_THROW(io::tryLockFile(dir.path() / "no-such-folder" / "instance.lock"));
}
