// The DVD player's notices, from libmpv's events and properties.
#include <algorithm>
#include <cmath>

#include "platform/event/DeferredCall.h"
#include "platform/media/MpvDvdPlayer.h"
#include "platform/media/MpvEngine.h"
#include "platform/media/TimeCode.h"

namespace media {

// Posting through later_ makes the owner's handler run from the loop, not in the middle of take()
// or closeTitle(). onNotify is tested when the posted call runs, so a handler cleared in between
// is skipped.
void MpvDvdPlayer::notify(int32_t code, int32_t p1) {
    later_->post([this, code, p1] {
        if (onNotify) {
            onNotify(code, p1);
        }
    });
}

// Shared by stop() and the EndFile event. entry_ goes to 0 first, so the EndFile that follows a
// stop() no longer matches in take() and the stop is announced once.
void MpvDvdPlayer::closeTitle() {
    endScan();
    entry_ = 0;
    domain_ = Stop;
    state_ = Stopped;
    // A title that ended before FileLoaded was never announced, so it closes without notices.
    if (announced_) {
        announced_ = false;
        notify(DomainChange, Stop);
        notify(PlaybackStopped, 0);
        later_->post([this] {
            if (onPauseOn) {
                onPauseOn(false);
            }
            if (onStop) {
                onStop(false);
            }
        });
    }
}

void MpvDvdPlayer::take(const mpv::Event& e) {
    switch (e.id) {
        case mpv::EventId::StartFile:
            // FileLoaded carries no entry id of its own, so the id is kept from here to compare
            // there.
            started_ = e.playlistEntryId;
            break;
        case mpv::EventId::FileLoaded: {
            // A file that was stopped or replaced while it was still opening must not be announced
            // as the current title.
            if (started_ != entry_ || entry_ == 0) {
                break;
            }
            auto& h = engine_->handle();
            announced_ = true;
            framesPerSecond_ = h.getDouble("container-fps").value_or(25);
            chapters_ = h.getInt64("chapters").value_or(0);
            // libmpv gives -1 ahead of the first chapter; raised to 0, it is announced as chapter
            // 1.
            chapter_ = std::max<int64_t>(h.getInt64("chapter").value_or(0), 0);
            // disc-title counts from 0, so 2 is announced as title 3, and a missing value as title
            // 1.
            const int64_t title = h.getInt64("disc-title").value_or(0) + 1;
            notify(DomainChange, Title);
            notify(TitleChange, int32_t(title));
            notify(ChapterStart, int32_t(chapter_ + 1));
            later_->post([this] {
                if (onPauseOn) {
                    onPauseOn(true);
                }
                if (onStop) {
                    onStop(true);
                }
            });
            break;
        }
        case mpv::EventId::PropertyChange:
            // A property that has become unavailable comes with kind None and holds no number to
            // read.
            if (entry_ == 0 || e.value.kind == mpv::Node::Kind::None) {
                break;
            }
            if (e.replyUserdata == kObserveChapters) {
                chapters_ = e.value.int64;
            } else if (e.replyUserdata == kObserveChapter && e.value.int64 >= 0 &&
                       e.value.int64 != chapter_) {
                // Before the announcement the chapter is only stored; FileLoaded sends the first
                // ChapterStart itself.
                chapter_ = e.value.int64;
                if (announced_) {
                    notify(ChapterStart, int32_t(chapter_ + 1));
                }
            } else if (e.replyUserdata == kObserveTime && announced_) {
                // Time changes many times a second, but a notice goes out only when the whole
                // second does: 12.04 and 12.96 both give 12, and 13.00 brings the next. Starting
                // from -1 lets second 0 count too.
                const auto second = static_cast<int64_t>(std::floor(e.value.number));
                if (second != lastSecond_) {
                    lastSecond_ = second;
                    notify(CurrentTime, packTimeCode(e.value.number, framesPerSecond_));
                }
            }
            break;
        case mpv::EventId::EndFile:
            if (e.playlistEntryId == entry_ && entry_ != 0) {
                closeTitle();
            }
            break;
        default:
            break;
    }
}

}  // namespace media
