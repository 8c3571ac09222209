// The installed media system. No backend is built in yet: without one
// installed, asking for a player fails as a missing component does.
#include "platform/media/Media.h"

#include "platform/runtime/Error.h"

namespace media {

MediaSystem& system() {
    if (MediaSystem* installed = runtime::Installed<MediaSystem>::get()) {
        return *installed;
    }
    throw runtime::makeError(runtime::err::kCannotCreateObject, "media::system");
}

void setSystem(MediaSystem* system) {
    runtime::Installed<MediaSystem>::set(system);
}

}  // namespace media
