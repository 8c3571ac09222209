#include "platform/drives/AudioDisc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <memory>
#include <mutex>

namespace drives {

namespace {

struct CdioCloser {
    void operator()(CdIo_t* p) const noexcept { cdio_destroy(p); }
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

// An empty drive is an answer, not news: libcdio would say so on stderr.
void quietLog(cdio_log_level_t, const char*) {}

}  // namespace

std::optional<DiscToc> readAudioToc(const std::string& source) {
    static std::once_flag quiet;
    std::call_once(quiet, [] { cdio_log_set_handler(quietLog); });
    if (source.empty()) {
        return std::nullopt;
    }
    // Unknown driver: a device node opens the drive, a cue sheet the image.
    CdioHandle cd(cdio_open(source.c_str(), DRIVER_UNKNOWN));
    if (!cd) {
        return std::nullopt;
    }
    const track_t first = cdio_get_first_track_num(cd.get());
    const track_t count = cdio_get_num_tracks(cd.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        return std::nullopt;
    }
    DiscToc toc;
    toc.firstTrack = first;
    bool audio = false;
    for (track_t t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(cd.get(), t);
        if (start == CDIO_INVALID_LSN) {
            return std::nullopt;
        }
        audio = audio || cdio_get_track_format(cd.get(), t) == TRACK_FORMAT_AUDIO;
        toc.trackStarts.push_back(start);
    }
    const lsn_t leadOut = cdio_get_track_lsn(cd.get(), CDIO_CDROM_LEADOUT_TRACK);
    if (!audio || leadOut == CDIO_INVALID_LSN) {
        return std::nullopt;
    }
    toc.leadOut = leadOut;
    return toc;
}

uint32_t tocSerial(const DiscToc& toc) {
    // FNV-1a over the first track number, every start and the lead-out.
    uint32_t h = 2166136261u;
    auto mix = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 16777619u;
        }
    };
    mix(static_cast<uint32_t>(toc.firstTrack));
    for (int32_t s : toc.trackStarts) {
        mix(static_cast<uint32_t>(s));
    }
    mix(static_cast<uint32_t>(toc.leadOut));
    return h;
}

}  // namespace drives
