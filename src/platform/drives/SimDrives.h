#pragma once

#include <map>
#include <memory>

#include "platform/drives/AudioDisc.h"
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
        // The disc in an optical drive and the drive's device: a cue sheet
        // standing for an audio disc (what cdda:// opens), ready while the
        // sheet reads as one, its serial that disc's; or a folder holding
        // VIDEO_TS standing for a DVD (what dvd:// opens), ready while the
        // folder holds it, its serial the one set.
        std::string image;
    };

    Drive& add(std::string root, DriveType type, uint32_t serial = 0, bool ready = true);
    // An optical drive holding the audio disc of a cue sheet (none when
    // empty); clear `ready` or remove the file to take the disc out.
    Drive& addAudioDisc(std::string root, std::string cueSheet);
    Drive* find(const std::string& root);
    // Puts a disc (a cue sheet or a DVD folder) into an optical drive; false
    // when there is no such drive.
    bool insertDisc(const std::string& root, std::string image);
    // Free bytes of a folder below a drive (the drive's own free space otherwise).
    void setFolderFree(const std::string& folder, uint64_t bytes) { folderFree_[folder] = bytes; }

    std::vector<DriveInfo> list() override;
    bool isReady(const std::string& root) override;
    std::optional<uint32_t> volumeSerial(const std::string& root) override;
    std::string volumeLabel(const std::string& root) override;
    std::optional<uint64_t> freeBytes(const std::string& folder) override;
    // Empties an optical drive (no disc, not ready); others refuse.
    bool eject(const std::string& root) override;

    // The roots eject was asked for, in order, refused ones too.
    std::vector<std::string> ejected;

private:
    std::optional<DiscToc> imageToc(const Drive& d) const;
    static bool isDvdImage(const Drive& d);

    std::vector<Drive> drives_;
    std::map<std::string, uint64_t> folderFree_;
};

// The environment variable that gives the front end and dxamp one table of
// simulated optical drives: "root=image" entries parted by ";", the image a
// cue sheet or a DVD folder (a root with nothing after "=" holds no disc).
inline constexpr const char* kSimulatedDrivesVariable = "DRIVOLANTIX_DRIVES";

// The drives such a value names; nullptr when it names none.
std::unique_ptr<SimDrives> simulatedDrives(std::string_view table);
// The drives the environment names, nullptr when the variable is not set.
std::unique_ptr<SimDrives> simulatedDrivesFromEnvironment();

}  // namespace drives
