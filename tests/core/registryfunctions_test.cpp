/*
 * Checks the registry helpers against a registry whose system folder is set to the test's own
 * folder. Values go in either directly through the registry object or through the helpers, and
 * come back as display text or as a Variant. Roots are passed as 32-bit handles, whereas values
 * are set and read through a key number that openRegKey gives and closeRegKey ends.
 */
#include <gtest/gtest.h>

#include "core/registryfunctions.h"
#include "platform/registry/Registry.h"
#include "support/ProgramFolder.h"

namespace {

constexpr uint32_t HKCR = 0x80000000u, HKCU = 0x80000001u;
constexpr const char* kPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

// The order of the members matters: systemFolder takes the path of folder, so folder is built
// first and destroyed last.
struct Folder {
    testsupport::ProgramFolder folder;
    registry::ScopedSystemFolder systemFolder{folder.path()};
    registry::Registry& reg() { return registry::systemRegistry(); }
};

}  // namespace

TEST(GetRegValueText, ValuesAsDisplayText) {
    Folder f;
    using registry::Root;
    using registry::Value;
    f.reg().setValue(Root::ClassesRoot, "Nav", "five", Value::dword(5));
    f.reg().setValue(Root::ClassesRoot, "Nav", "big", Value::dword(1234));
    f.reg().setValue(Root::ClassesRoot, "Nav", "max", Value::dword(0xFFFFFFFFu));
    f.reg().setValue(Root::ClassesRoot, "Nav", "bin", Value::binary({0x0A, 0xFF}));
    f.reg().setValue(Root::ClassesRoot, "Nav", "", Value::text("C:\\nav\\dest.dll"));
    f.reg().setValue(Root::ClassesRoot, "Nav", "long", Value::text(std::string(3000, 'x')));
    struct Case {
        const char* name;
        const char* text;
    };
    // Numbers are padded to three digits, so 5 reads "005" and 1234 stays as it is, and the
    // largest is shown unsigned, not as -1. Binary data gives two hex digits a byte. The empty
    // name reads the key's default value, and a text of 3000 characters is reported just like a
    // missing one.
    const Case cases[] = {{"five", "005"},      {"big", "1234"},           {"max", "4294967295"},
                          {"bin", "0AFF"},      {"", "C:\\nav\\dest.dll"}, {"missing", "Not Found"},
                          {"long", "Not Found"}};
    for (const auto& c : cases) {
        EXPECT_EQ(core::GetRegValueText(HKCR, "Nav", c.name), c.text) << c.name;
    }
    EXPECT_EQ(core::GetRegValueText(HKCR, "NoSuchKey", "five"), "Not Found");
    EXPECT_EQ(core::GetRegValueText(0x12345678u, "Nav", "five"), "Not Found");
}

TEST(RegKeyExists, ByRootHandle) {
    Folder f;
    f.reg().createKey(registry::Root::ClassesRoot, "Vaskorune.clsDB");
    // As an int32_t the handle 0x80000000 is -2147483648, as a double it is 2147483648; both must
    // name the same root.
    EXPECT_TRUE(core::RegKeyExists("Vaskorune.clsDB", runtime::Variant(static_cast<int32_t>(HKCR))));
    EXPECT_TRUE(core::RegKeyExists("Vaskorune.clsDB", runtime::Variant(static_cast<double>(HKCR))));
    EXPECT_FALSE(core::RegKeyExists("Vaskorune.clsDB", runtime::Variant(static_cast<double>(HKCU))));
    EXPECT_FALSE(core::RegKeyExists("Other", runtime::Variant(static_cast<double>(HKCR))));
}

TEST(SetAndGetRegValue, ThroughAnOpenKey) {
    Folder f;
    // With false a missing key gives 0 and is not created; with true it is.
    EXPECT_EQ(core::openRegKey(HKCU, kPolicies, false), 0);
    const int32_t key = core::openRegKey(HKCU, kPolicies, true);
    ASSERT_NE(key, 0);

    int32_t dword = 4, text = 1, binary = 3;
    EXPECT_EQ(core::SetRegValue(key, "NoDriveTypeAutoRun", dword, runtime::Variant(int32_t{255})), 0);
    EXPECT_EQ(core::SetRegValue(key, "Label", text, runtime::Variant("Car PC")), 0);
    EXPECT_EQ(core::SetRegValue(key, "Raw", binary, runtime::Variant("x")), 0);

    // GetRegValue returns 0 on success, 2 for a missing value, -1 for the binary value and 6 once
    // the key is closed. On 2 the Variant keeps its old content.
    runtime::Variant v("unchanged");
    EXPECT_EQ(core::GetRegValue(key, "Raw", v), 2);  // type 3 wrote nothing
    EXPECT_EQ(v.toString(), "unchanged");
    EXPECT_EQ(core::GetRegValue(key, "NoDriveTypeAutoRun", v), 0);
    EXPECT_EQ(v.toLong(), 255);
    EXPECT_EQ(core::GetRegValue(key, "Label", v), 0);
    EXPECT_EQ(v.toString(), "Car PC");
    f.reg().setValue(registry::Root::CurrentUser, kPolicies, "Bytes", registry::Value::binary({1}));
    EXPECT_EQ(core::GetRegValue(key, "Bytes", v), -1);

    // The stored text carries its terminating NUL, the number four bytes.
    auto stored = f.reg().getValue(registry::Root::CurrentUser, kPolicies, "Label");
    ASSERT_TRUE(stored);
    // "Car PC" is six characters, and the NUL makes seven.
    EXPECT_EQ(stored->data.size(), 7u);
    core::closeRegKey(key);
    EXPECT_EQ(core::GetRegValue(key, "Label", v), 6);
}
