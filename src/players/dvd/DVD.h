#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "shell/screens/VideoPlayerScreen.h"

namespace event {
class EventLoop;
}
namespace media {
class DvdPlayer;
}

namespace players {

// The DVD user control ("Drivolantix200.DVD"): the player's verbs behind
// one enabling flag, and the navigator's notifications turned into status
// codes. It paints the player's frames over its own rectangle.
class DVD : public ui::Control, public shell::DvdMenu {
public:
    // Status codes of DVDStatusCode.
    enum Status : int16_t {
        kTime = 1,
        kEjected = 2,
        kInserted = 3,
        kChapter = 4,
        kStopped = 5,
        kDomain = 6,
        kTitle = 7,
    };

    // Takes the inner player (made by media::system() when none is given).
    DVD(ui::Form& parent, event::EventLoop& loop, std::unique_ptr<media::DvdPlayer> inner = nullptr);
    ~DVD() override;

    void setVolume(int32_t Vol);  // Volume (set)
    int32_t volumedown();
    int32_t volumeup();
    void incvolume(int32_t inc);
    int32_t Volume();  // Volume (get)
    void disablemouse(bool m);
    void setdirectory(const std::string& dir);  // directory (set)
    bool Mute();
    void setMute(bool m);
    std::string directory();
    bool ffwd();
    bool rwnd();
    void eject();
    void nextchapter();
    void prevchapter();
    void menu(int16_t m) override;
    void uparrow() override;
    void downarrow() override;
    void leftarrow();
    void rightarrow();
    void enterbutton() override;
    int16_t Play();
    void stopdvd();
    void pause();
    void setdvd(bool isdvd);
    std::string id();
    // Posted status messages: the receiver gets (message, status, text).
    void setwnd(int32_t wnd, int32_t e);
    int16_t state();
    void renderit();
    // These three let the inner player's failure (runtime::Error) through.
    int32_t GetCurrentDomain() override;
    bool CheckUOPValid(int32_t IUOP);

    // Events, in the order they are declared.
    std::function<void(int16_t code, const std::string& ct)> DVDStatusCode;
    std::function<void(bool bEnabled)> DVDPauseOn;
    std::function<void(bool bEnabled)> DVDStop;

    // Where setwnd's posts go: (window, message, status, text). The text is
    // carried by value; none is installed by the system itself.
    std::function<void(int32_t wnd, int32_t msg, int16_t status, const std::string& text)> postMessage;

    bool isDVD() const noexcept { return IsDVD; }
    media::DvdPlayer& inner() noexcept { return *DVD_; }

protected:
    void paint(ui::Canvas& canvas) override;
    void resized() override;

private:
    int32_t GetVolumePercent();
    void fit();
    void onNotify(int32_t code, int32_t p1);
    void status(int16_t code, const std::string& text, bool postFirst = false);

    event::EventLoop& loop_;
    std::unique_ptr<media::DvdPlayer> DVD_;
    int32_t NotifyWindow = 0;
    int32_t NotifyMessage = 0;
    bool IsDVD = false;
    int32_t DVDVolumeStep = 1000;
    bool FastPlay = false;
};

}  // namespace players
