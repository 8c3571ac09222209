// The navigator's notifications as the control's status codes, raised and,
// with a window set, posted.
#include <string>

#include "platform/event/EventLoop.h"
#include "platform/media/DvdPlayer.h"
#include "players/dvd/DVD.h"
#include "players/dvd/dvdtrap.h"

namespace players {

namespace {

// The text of a domain; empty for a domain the navigator does not number.
const char* domainText(int32_t domain) {
    switch (domain) {
        case media::DvdPlayer::FirstPlay:
        case media::DvdPlayer::VideoManagerMenu:
            return "DVDPLAY";
        case media::DvdPlayer::TitleSetMenu:
            return "DVDMENU";
        case media::DvdPlayer::Title:
            return "DVDSELECTED";
        case media::DvdPlayer::Stop:
            return "DVDSTOP";
        default:
            return "";
    }
}

}  // namespace

void DVD::onNotify(int32_t code, int32_t p1) {
    using N = media::DvdPlayer::Notify;
    dvdtrap::silently([&] {
        switch (code) {
            case N::DomainChange: {
                const std::string text = domainText(p1);
                if (text.size() >= 3) {
                    status(kDomain, text);
                }
                break;
            }
            case N::TitleChange:
                status(kTitle, std::to_string(p1));
                break;
            case N::ChapterStart:
                status(kChapter, std::to_string(p1));
                break;
            case N::PlaybackStopped:
                status(kStopped, "CD_STOPPED");
                break;
            case N::DiscEjected:
                IsDVD = false;
                DVD_->stop();
                status(kEjected, "CD_EJECTED");
                break;
            case N::DiscInserted:
                IsDVD = true;
                status(kInserted, "CD_INSERTED");
                break;
            case N::CurrentTime:
                status(kTime, DVD_->timeCodeText(p1), true);
                break;
            default:
                break;
        }
    });
}

void DVD::status(int16_t code, const std::string& text, bool postFirst) {
    const auto post = [&] {
        if (NotifyWindow == 0 || !postMessage) {
            return;
        }
        // The receiver and the text travel by value: neither depends on this
        // control still being there when the loop delivers.
        loop_.post([receiver = postMessage, wnd = NotifyWindow, msg = NotifyMessage, code, text] {
            receiver(wnd, msg, code, text);
        });
    };
    if (postFirst) {
        post();
    }
    if (DVDStatusCode) {
        DVDStatusCode(code, text);
    }
    if (!postFirst) {
        post();
    }
}

}  // namespace players
