#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/version/PeVersion.h"

namespace core {

// The whole version resource of a program file (a PE image), read from the
// file itself. Setting FileName loads it at once; a failing step raises a
// run-time error with source "VersionInfo". Modules of the running process
// are not PE images here: setting ModuleName always fails.
class VersionInfo {
public:
    static constexpr int32_t kNoModuleHandle = static_cast<int32_t>(0x812E7845u);
    static constexpr int32_t kNoModuleFileName = static_cast<int32_t>(0x812E7846u);
    static constexpr int32_t kNoFileName = static_cast<int32_t>(0x812E7847u);
    static constexpr int32_t kNoVersionSize = static_cast<int32_t>(0x812E7848u);
    static constexpr int32_t kNoVersionInfo = static_cast<int32_t>(0x812E7849u);
    static constexpr int32_t kNoTranslation = static_cast<int32_t>(0x812E784Au);
    static constexpr int32_t kNoFixedInfo = static_cast<int32_t>(0x812E784Bu);

    void FileName(const std::string& name);
    const std::string& FileName() const noexcept { return fileName_; }
    void ModuleName(const std::string& name);
    const std::string& ModuleName() const noexcept { return moduleName_; }

    // The translation's language and code page ("040904E4": 1033 and 1252);
    // 0 unless the translation has eight digits.
    int32_t Language() const;
    int32_t CodePage() const;

    std::string CompanyName() const { return value("CompanyName"); }
    std::string FileDescription() const { return value("FileDescription"); }
    std::string FileVersion() const { return value("FileVersion"); }
    std::string InternalName() const { return value("InternalName"); }
    std::string LegalCopyright() const { return value("LegalCopyright"); }
    std::string OriginalFileName() const { return value("OriginalFileName"); }
    std::string ProductName() const { return value("ProductName"); }
    std::string ProductVersion() const { return value("ProductVersion"); }
    std::string LegalTrademarks() const { return value("LegalTrademarks"); }
    std::string LegalTrademarks1() const { return value("LegalTrademarks1"); }
    std::string LegalTrademarks2() const { return value("LegalTrademarks2"); }
    std::string Comments() const { return value("Comments"); }
    std::string PrivateBuild() const { return value("PrivateBuild"); }
    std::string SpecialBuild() const { return value("SpecialBuild"); }

    int32_t FileFlagsRaw() const;
    std::string FileFlags() const;
    int32_t FileOSRaw() const;
    std::string FileOS() const;
    int32_t FileTypeRaw() const;
    std::string FileType() const;
    int32_t FileSubTypeRaw() const;
    std::string FileSubType() const;

    const std::string& translation() const noexcept { return translation_; }

private:
    void load(const std::string& file);
    // The string of that name in the translation's table, cut at its first NUL.
    std::string value(const char* name) const;

    std::string fileName_;
    std::string moduleName_;
    std::optional<version::VersionData> data_;
    std::string translation_;
    version::FixedFileInfo fixed_;
};

}  // namespace core
