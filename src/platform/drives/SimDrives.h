#pragma once

#include <map>

#include "platform/drives/Drives.h"

namespace drives {

// A table of drives that tests fill.
class SimDrives final : public DriveSystem {
public:
    struct Drive {
        DriveInfo info;
        bool ready = true;
        uint32_t serial = 0;
        std::string label;
        uint64_t freeBytes = 0;
    };

    Drive& add(std::string root, DriveType type, uint32_t serial = 0, bool ready = true);
    Drive* find(const std::string& root);
    // Free bytes of a folder below a drive (the drive's own free space otherwise).
    void setFolderFree(const std::string& folder, uint64_t bytes) { folderFree_[folder] = bytes; }

    std::vector<DriveInfo> list() override;
    bool isReady(const std::string& root) override;
    std::optional<uint32_t> volumeSerial(const std::string& root) override;
    std::string volumeLabel(const std::string& root) override;
    std::optional<uint64_t> freeBytes(const std::string& folder) override;

private:
    std::vector<Drive> drives_;
    std::map<std::string, uint64_t> folderFree_;
};

}  // namespace drives
