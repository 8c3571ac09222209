/*
 * Checks how version, internal name and description are read out of a file's bytes. The inputs are
 * a program image with a version resource, plain bytes that hold the keys as 8-bit text, and files
 * with neither. A key that isn't found gives an empty value, whereas a missing file raises an
 * error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/fileinfo.h"
#include "platform/runtime/Error.h"
#include "support/PeFixture.h"
#include "support/ProgramFolder.h"

namespace {

// Binary mode keeps the bytes as given. The stream is a temporary, so the file is written and
// closed before its path is returned.
std::string writeBytes(testsupport::ProgramFolder& folder, const std::string& name,
                       const std::string& bytes) {
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    return folder.file(name);
}

}  // namespace

TEST(FileVersionReaders, ReadTheVersionResourceOfAProgramFile) {
    testsupport::ProgramFolder folder;
    testsupport::VersionFields fields;
    auto image = testsupport::peWithVersionResource(testsupport::versionBlock(fields));
    const auto exe = writeBytes(folder, "streets.exe", std::string(image.begin(), image.end()));
    EXPECT_EQ(core::ReadFileVersion(exe).toString(), "1.0.0.1");
    EXPECT_EQ(core::ReadInternalName(exe).toString(), "STREETS");
    EXPECT_EQ(core::ReadFileDescription(exe).toString(), "Navigation Module");
}

TEST(FileVersionReaders, PlainTextResources) {
    testsupport::ProgramFolder folder;
    // An 8-bit version resource: value 12 bytes after "FileVersion".
    std::string bytes = std::string("junk StringFileInfo ") + "FileVersion" + '\0' + "2.10.0.5" +
                        std::string(3, '\0') + "InternalName" + '\0' + "IGUIDANCE" + std::string(3, '\0');
    const auto file = writeBytes(folder, "nav.bin", bytes);
    EXPECT_EQ(core::ReadFileVersion(file).toString(), "2.10.0.5");
    EXPECT_EQ(core::ReadInternalName(file).toString(), "IGUIDANCE");
    EXPECT_TRUE(core::ReadFileDescription(file).isEmpty());

    // A value that runs into the next key ends at its first control byte.
    const auto runIn =
        writeBytes(folder, "runin.bin", std::string("FileVersion") + '\0' + "1.2\x05InternalName X");
    EXPECT_EQ(core::ReadFileVersion(runIn).toString(), "1.2");
}

TEST(FileVersionReaders, NoResourceAndNoFile) {
    testsupport::ProgramFolder folder;
    const auto plain = writeBytes(folder, "readme.txt", "nothing to see here");
    EXPECT_TRUE(core::ReadInternalName(plain).isEmpty());
    EXPECT_TRUE(core::ReadFileVersion(writeBytes(folder, "empty.bin", "")).isEmpty());
    try {
        core::ReadFileVersion(folder.file("missing.exe"));
        // Reached only if the call above returns without throwing.
        FAIL() << "a missing file must raise an error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.number(), runtime::err::kFileNotFound);
    }
}

TEST(WideKey, TypeByteThenZeroBeforeEachCharacter) {
    EXPECT_EQ(core::WideKey(""), "");
    // The length 5 has to be given because a plain C string would end at the first zero byte. The
    // bytes are 1, 0, "A", 0, "b": the type byte once, then a zero before each character.
    EXPECT_EQ(core::WideKey("Ab"), std::string("\x01\0A\0b", 5));
}
