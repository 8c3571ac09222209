#include "platform/media/Media.h"

#include "platform/media/MpvMedia.h"

namespace media {

MediaSystem& system() {
    if (MediaSystem* installed = runtime::Installed<MediaSystem>::get()) {
        return *installed;
    }
    static MpvMediaSystem mpv(mpvOptionsFromEnvironment());
    return mpv;
}

void setSystem(MediaSystem* system) {
    runtime::Installed<MediaSystem>::set(system);
}

}  // namespace media
