#include "platform/drives/DiscStatus.h"

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <climits>

namespace drives {

bool driveHoldsDisc(const std::string& device) {
    if (device.empty()) {
        return false;
    }
    // Non-blocking, so an empty tray does not make open() wait for a medium.
    const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    ::close(fd);
    return status == CDS_DISC_OK;
}

}  // namespace drives
