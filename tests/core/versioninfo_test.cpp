/*
 * Writes small program images with a made-up version resource into a temporary folder and reads
 * them back through core::VersionInfo. Passing a path to FileName loads the resource, and the
 * other accessors then answer from what was loaded. A step that fails throws a runtime::Error,
 * which errorOf turns into its number for comparison.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/versioninfo.h"
#include "platform/runtime/Error.h"
#include "support/PeFixture.h"
#include "support/ProgramFolder.h"

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete before its path is returned. Binary mode keeps the bytes unchanged. An existing file
// of that name is replaced, which the loop over x.dll relies on.
std::string writePe(testsupport::ProgramFolder& folder, const std::string& name,
                    const testsupport::VersionFields& fields) {
    auto image = testsupport::peWithVersionResource(testsupport::versionBlock(fields));
    std::ofstream(folder.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    return folder.file(name);
}

// Gives 0 when the body throws nothing. Exceptions of other types pass through and fail the test.
int32_t errorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.source(), "VersionInfo");
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(VersionInfo, ReadsStringsTranslationAndFixedInfo) {
    testsupport::ProgramFolder folder;
    testsupport::VersionFields fields;
    fields.fileFlags = 1 | 2 | 16;  // 16 is not in the mask
    fields.fileFlagsMask = 0x0F;
    core::VersionInfo v;
    v.FileName(writePe(folder, "streets.exe", fields));
    EXPECT_EQ(v.FileName(), folder.file("streets.exe"));
    // The key is language and code page in hexadecimal: 0409 is 1033 and 04E4 is 1252.
    EXPECT_EQ(v.translation(), "040904E4");
    EXPECT_EQ(v.Language(), 1033);
    EXPECT_EQ(v.CodePage(), 1252);
    EXPECT_EQ(v.CompanyName(), "Drivolantix Test");
    EXPECT_EQ(v.FileVersion(), "1.0.0.1");
    EXPECT_EQ(v.InternalName(), "STREETS");
    EXPECT_EQ(v.OriginalFileName(), "streets.exe");
    EXPECT_EQ(v.Comments(), "");
    // The flags are cut to the mask: 19 & 0x0F is 3. Each remaining bit adds its word and a
    // trailing space.
    EXPECT_EQ(v.FileFlagsRaw(), 3);
    EXPECT_EQ(v.FileFlags(), "Debug Pre-release ");
    EXPECT_EQ(v.FileOS(), "Win32 API on Windows NT");
    EXPECT_EQ(v.FileType(), "Application");
    EXPECT_EQ(v.FileSubType(), "");
}

TEST(VersionInfo, FixedInfoTexts) {
    testsupport::ProgramFolder folder;
    struct Case {
        uint32_t os, type, subtype;
        const char *osText, *typeText, *subText;
    };
    // The upper half of the OS value gives the system and the lower half the API: 0x20002 is PM16
    // on OS2/16, while 0x90004 has no known system and shows the API alone. The type decides how
    // the subtype is read: under a driver 9 is Sound and 12 has no text, under a font 3 is
    // TrueType, and a VXD shows the plain number.
    const Case cases[] = {
        {0x10001, 3, 9, "Win16 API on DOS", "Driver", "Sound"},
        {0x20002, 4, 3, "PM16 API on OS2/16", "Font", "TrueType"},
        {0x0007, 5, 1234, "Unknown API", "VXD", "1234"},
        {0x90004, 6, 0, "Win32 API", "", ""},
        {0, 3, 12, "Unknown API", "Driver", ""},
    };
    for (const auto& c : cases) {
        testsupport::VersionFields fields;
        fields.fileOS = c.os;
        fields.fileType = c.type;
        fields.fileSubtype = c.subtype;
        fields.fileFlags = 4 | 8 | 32;
        fields.fileFlagsMask = 0x3F;
        core::VersionInfo v;
        v.FileName(writePe(folder, "x.dll", fields));
        EXPECT_EQ(v.FileOS(), c.osText);
        EXPECT_EQ(v.FileType(), c.typeText);
        EXPECT_EQ(v.FileSubType(), c.subText);
        EXPECT_EQ(v.FileFlags(), "Patched Private Special ");
    }
}

// A translation of 0 and 0 is replaced by 040904E4, and the product name shows that strings are
// then found under that key.
TEST(VersionInfo, AllZeroTranslationUsesTheUsEnglishTable) {
    testsupport::ProgramFolder folder;
    testsupport::VersionFields fields;
    fields.language = 0;
    fields.codePage = 0;
    core::VersionInfo v;
    v.FileName(writePe(folder, "zero.exe", fields));
    EXPECT_EQ(v.translation(), "040904E4");
    EXPECT_EQ(v.ProductName(), "Streets");
}

TEST(VersionInfo, EachFailingStepHasItsError) {
    testsupport::ProgramFolder folder;
    core::VersionInfo v;
    EXPECT_EQ(errorOf([&] { v.FileName(""); }), core::VersionInfo::kNoFileName);
    EXPECT_EQ(errorOf([&] { v.FileName(folder.file("missing.exe")); }), core::VersionInfo::kNoVersionSize);
    folder.write("text.exe", "not a program");
    // A file that exists but is no program fails with the same error as a missing one.
    EXPECT_EQ(errorOf([&] { v.FileName(folder.file("text.exe")); }), core::VersionInfo::kNoVersionSize);
    testsupport::VersionFields fields;
    fields.withTranslation = false;
    EXPECT_EQ(errorOf([&] { v.FileName(writePe(folder, "nolang.exe", fields)); }),
              core::VersionInfo::kNoTranslation);
    EXPECT_EQ(v.FileVersion(), "");  // nothing loaded: the strings read empty
    EXPECT_EQ(v.Language(), 0);
    EXPECT_EQ(errorOf([&] { v.ModuleName("kernel32.dll"); }), core::VersionInfo::kNoModuleHandle);
    // The module name is kept even though looking up its handle failed.
    EXPECT_EQ(v.ModuleName(), "kernel32.dll");
}
