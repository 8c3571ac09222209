#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/io/UnixSocket.h"
#include "platform/runtime/Error.h"
#include "support/ProgramFolder.h"
#include "support/SavedEnv.h"

using namespace std::chrono_literals;

namespace {

struct ScopedEnv {
    ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
    ~ScopedEnv() { ::unsetenv(name_); }
    const char* name_;
};

}  // namespace

TEST(UnixSocket, RuntimeFolderIsOursAlone) {
    testsupport::TempDir dir;
    ScopedEnv env("DRIVOLANTIX_RUNTIME_DIR", (dir.path() / "rt").string());
    auto folder = io::runtimeFolder();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::chmod(folder.c_str(), 0755);
    // Refused as the permission error it is, not an internal one.
    try {
        io::runtimeFolder();
        ADD_FAILURE() << "a folder others can enter was taken";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::err::kPermissionDenied);
        EXPECT_NE(e.description().find("is not ours alone"), std::string::npos) << e.description();
    }
}

// Without XDG_RUNTIME_DIR the folder has a fixed name in the shared temp
// folder. Another user who made it first cannot keep us from starting: we
// take a private folder instead, and the programs we start inherit it.
TEST(UnixSocket, ATakenSharedRuntimeFolderGivesWayToAPrivateOne) {
    testsupport::TempDir temp;
    testsupport::SavedEnv tmpdir("TMPDIR", temp.path().c_str());
    testsupport::SavedEnv xdg("XDG_RUNTIME_DIR", nullptr);
    testsupport::SavedEnv own("DRIVOLANTIX_RUNTIME_DIR", nullptr);
    const auto fixed = temp.path() / ("drivolantix-" + std::to_string(::getuid()));

    EXPECT_EQ(io::runtimeFolder(), fixed);  // free: the fixed name is ours
    EXPECT_EQ(std::getenv("DRIVOLANTIX_RUNTIME_DIR"), nullptr);

    ::chmod(fixed.c_str(), 0777);  // as another user's folder would be to us
    auto folder = io::runtimeFolder();
    EXPECT_NE(folder, fixed);
    EXPECT_EQ(folder.parent_path(), temp.path());
    struct stat st {};
    ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::getuid());
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_NE(std::getenv("DRIVOLANTIX_RUNTIME_DIR"), nullptr);
    EXPECT_EQ(std::getenv("DRIVOLANTIX_RUNTIME_DIR"), folder.string());
    EXPECT_EQ(io::runtimeFolder(), folder);  // and it stays the one
}

TEST(UnixSocket, FramesCrossAndReadsAreBounded) {
    testsupport::TempDir dir;
    auto path = dir.path() / "endpoint";
    io::UniqueFd listener = io::listenUnix(path);
    io::UniqueFd client = io::connectUnix(path);
    ASSERT_TRUE(client);
    io::UniqueFd server = io::acceptSameUser(listener.get());
    ASSERT_TRUE(server);
    ASSERT_TRUE(io::writeFrame(client.get(), std::string("hello\0world", 11), 1s));
    EXPECT_EQ(io::readFrame(server.get(), 1s), std::string("hello\0world", 11));
    ASSERT_TRUE(io::writeFrame(server.get(), "", 1s));
    EXPECT_EQ(io::readFrame(client.get(), 1s), "");
    // Nothing sent: the read gives up at its bound.
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(io::readFrame(server.get(), 50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // A length beyond the limit is refused without reading it.
    const char huge[4] = {'\xff', '\xff', '\xff', '\x7f'};
    ASSERT_TRUE(io::writeAll(client.get(), std::string_view(huge, 4), 1s));
    EXPECT_FALSE(io::readFrame(server.get(), 1s));
    client.reset();
    EXPECT_FALSE(io::readFrame(server.get(), 1s));
}

TEST(UnixSocket, NobodyListening) {
    testsupport::TempDir dir;
    EXPECT_FALSE(io::connectUnix(dir.path() / "nothing"));
    EXPECT_FALSE(io::connectUnix(dir.path() / std::string(200, 'x')));
}
