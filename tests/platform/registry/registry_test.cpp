/*
 * Exercises a registry that keeps its keys and typed values in one INI-style file. Each test
 * builds its own Registry over registry.ini in a temporary folder, writes through setValue or
 * createKey, and reads back through keyExists and getValue. The lock test also takes a lock on the
 * folder and then reads the raw file, so it fixes both the locking scheme and the bytes on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "platform/registry/Registry.h"
#include "support/ProgramFolder.h"

using registry::Registry;
using registry::Root;
using registry::Value;

TEST(Registry, KeysExistWithOrWithoutValuesAndIgnoreLetterCase) {
    testsupport::TempDir dir;
    Registry reg(dir.path() / "registry.ini");
    EXPECT_FALSE(reg.keyExists(Root::ClassesRoot, "Vaskorune.clsDB"));
    ASSERT_TRUE(reg.createKey(Root::ClassesRoot, "Vaskorune.clsDB"));
    EXPECT_TRUE(reg.keyExists(Root::ClassesRoot, "vaskorune.CLSDB"));
    EXPECT_FALSE(reg.keyExists(Root::LocalMachine, "Vaskorune.clsDB"));
    ASSERT_TRUE(reg.setValue(Root::ClassesRoot, "Vaskorune.clsDB\\CLSID", "", Value::text("{1234}")));
    EXPECT_EQ(reg.getValue(Root::ClassesRoot, "VASKORUNE.clsdb\\clsid", "")->asText(), "{1234}");
    // A key exists when a key below it does.
    ASSERT_TRUE(reg.setValue(Root::LocalMachine, "Software\\A\\B", "x", Value::dword(5)));
    EXPECT_TRUE(reg.keyExists(Root::LocalMachine, "Software\\A"));
    // The match goes by whole path parts: Software\A\B makes Software\A exist, but says nothing
    // about Software\AB.
    EXPECT_FALSE(reg.keyExists(Root::LocalMachine, "Software\\AB"));
}

TEST(Registry, TypedValuesRoundTripTheirBytes) {
    testsupport::TempDir dir;
    Registry reg(dir.path() / "registry.ini");
    // The text holds '=', brackets and a line break, which have a meaning of their own in the file
    // and must be escaped to survive. Value{7, {}} checks that a bare type number with no data is
    // kept as well.
    const Value values[] = {Value::text("a=b [c]\r\nd"), Value::dword(0xFFFFFFFFu),
                            Value::binary({0x0A, 0xFF, 0x00}), Value{7, {}}};
    for (const auto& v : values) {
        ASSERT_TRUE(reg.setValue(Root::CurrentUser, "K", "v", v));
        EXPECT_EQ(reg.getValue(Root::CurrentUser, "K", "v"), v);
    }
    EXPECT_EQ(Value::dword(1234).asDword(), 1234u);
    EXPECT_EQ(Value::text("x").data.size(), 2u);  // the terminating NUL is part of the data
    EXPECT_FALSE(reg.getValue(Root::CurrentUser, "K", "missing"));
    EXPECT_FALSE(reg.getValue(Root::CurrentUser, "Nope", "v"));
}

TEST(Registry, DeletingAKeyTakesItsSubkeysAndLeavesTheRest) {
    testsupport::TempDir dir;
    Registry reg(dir.path() / "registry.ini");
    reg.setValue(Root::ClassesRoot, "A", "x", Value::dword(1));
    reg.setValue(Root::ClassesRoot, "A\\B", "y", Value::dword(2));
    reg.setValue(Root::ClassesRoot, "AB", "z", Value::dword(3));
    // The lower-case name must still find A. AB shares its first letter but is a sibling, so its
    // value 3 has to survive.
    ASSERT_TRUE(reg.deleteKey(Root::ClassesRoot, "a"));
    EXPECT_FALSE(reg.keyExists(Root::ClassesRoot, "A"));
    EXPECT_FALSE(reg.keyExists(Root::ClassesRoot, "A\\B"));
    EXPECT_EQ(reg.getValue(Root::ClassesRoot, "AB", "z")->asDword(), 3u);
    ASSERT_TRUE(reg.deleteValue(Root::ClassesRoot, "AB", "z"));
    // Losing its last value does not remove a key; deleteKey is what does that.
    EXPECT_TRUE(reg.keyExists(Root::ClassesRoot, "AB"));
    EXPECT_FALSE(reg.getValue(Root::ClassesRoot, "AB", "z"));
}

TEST(Registry, DeletesWaitForTheFolderLockAndKeepTheRestOfTheFile) {
    testsupport::TempDir dir;
    Registry reg(dir.path() / "registry.ini");
    reg.setValue(Root::ClassesRoot, "A", "x", Value::dword(1));
    reg.setValue(Root::ClassesRoot, "A\\B", "y", Value::dword(2));
    reg.setValue(Root::ClassesRoot, "C", "z", Value::dword(3));

    // A writer in another process holds the same lock.
    int lockFd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(lockFd, 0);
    ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
    // A flock lock belongs to the open file description, so a second open of the folder conflicts
    // even within one process. The delete runs on another thread because it blocks until lockFd is
    // closed.
    auto pending = std::async(std::launch::async, [&] { return reg.deleteKey(Root::ClassesRoot, "A"); });
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    ::close(lockFd);
    // lockFd must be closed before this call: get() waits for deleteKey, which waits for the lock,
    // and the test would hang.
    ASSERT_TRUE(pending.get());
    ASSERT_TRUE(reg.deleteValue(Root::ClassesRoot, "C", "z"));

    std::ifstream in(dir.path() / "registry.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // C has lost its value z, so an @key= line keeps the empty key in the file. A and A\B leave
    // nothing behind.
    EXPECT_EQ(text.str(), "[HKEY_CLASSES_ROOT\\C]\r\n@key=\r\n");
}
