#pragma once

#include <cstdint>
#include <string>

#include "platform/event/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Picture.h"

namespace controls {

// One line of shadowed text over the part of the screen's background that
// lies behind the control. Text that fits stands centred; wider text
// scrolls left one pixel every 15 ms without end, repeated after five
// blanks.
class UCScrollText : public ui::Control {
public:
    UCScrollText(ui::Form& parent, event::EventLoop& loop);

    // `UCLeft` and `uctop` are the control's place on the screen in pixels.
    void ScrollText(const std::string& strTxt, uint32_t FColor, int32_t fsize, const std::string& fname,
                    bool fItalic, bool fBold, const std::string& spicFilename, int32_t UCLeft, int32_t uctop);
    void ReBlit(const std::string& ssPicFilename, double UCLeft, int32_t uctop);
    // The measured caption: the text, and five blanks after it while it scrolls.
    const std::string& Text() const noexcept { return label1Caption_; }
    int32_t GetLabelSizeX() const;
    int32_t GetLabelSizeY() const;
    // Throws runtime::Error 13 when `fItalic` is neither a Boolean nor a number.
    int32_t TestFitGetX(const std::string& strTxt, int32_t fsize, bool fBold, const std::string& fname,
                        const std::string& fItalic);

    // For tests and hosts.
    bool scrolling() const noexcept { return Timer1_.running(); }
    int32_t scrollX() const noexcept { return ScrollX_; }
    // Where the last frame wrote the text.
    int32_t lastTextX() const noexcept { return lastTextX_; }
    const std::string& drawnText() const noexcept { return DrawnText_; }

private:
    void tick();
    void drawFrame(int32_t x);

    std::string LastText_;
    uint32_t LastColor_ = 0;
    int32_t LastSize_ = 0;
    std::string LastFont_;
    bool LastItalic_ = false;
    bool LastBold_ = false;
    int32_t StoredLeftPx_ = 0;
    int32_t StoredTopPx_ = 0;
    std::string DrawnText_;
    int32_t ScrollX_ = 0;
    int32_t TextY_ = 0;
    uint32_t TextColor_ = 0;
    ui::Picture BackgroundPicture_;
    double XRatio_ = 0;
    double YRatio_ = 0;

    // The hidden measuring labels.
    std::string label1Caption_;
    ui::Font label1Font_;
    // Label1's width, measured when its caption or font is set.
    int32_t label1Width_ = 0;
    std::string label2Caption_;
    ui::Font label2Font_;

    // The background part behind the control, stretched once per ScrollText.
    ui::Image background_;
    bool haveBackground_ = false;
    int32_t lastTextX_ = 0;
    event::Timer Timer1_;
};

}  // namespace controls
