#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Picture.h"

namespace controls {

// Shows one picture file scaled to fit and centred, over the part of the
// screen's background picture that lies behind the control, so the control
// looks transparent around the picture (cover art, station logos).
class UCBlitBox : public ui::Control {
public:
    explicit UCBlitBox(ui::Form& parent);

    // `UCLeft` and `uctop` are the control's place on the screen in twips.
    void ShowPic(const std::string& sFilename, const std::string& BGpicFilename, int32_t UCLeft,
                 int32_t uctop);
    // The same for a picture already decoded (a tag's cover), which the box
    // keeps to draw again.
    void ShowPicture(const ui::Picture& picture, const std::string& BGpicFilename, int32_t UCLeft,
                     int32_t uctop);
    void ReBlit();

    // Where a picture of `picture` pixels goes in a control of `control` pixels.
    static ui::Rect fitPicture(ui::Size control, ui::Size picture);

private:
    // The screen background, decoded once for as long as its file stays the same.
    std::optional<ui::Picture> background(const std::string& path);

    void blit(const ui::Picture& picture, const std::string& BGpicFilename, int32_t UCLeft, int32_t uctop);

    std::string StoredPicture;
    std::optional<ui::Picture> storedDecoded_;  // in place of StoredPicture
    std::string StoredBackground;
    int32_t StoredLeft = 0;
    int32_t StoredTop = 0;
    std::string backgroundPath_;
    std::filesystem::file_time_type backgroundStamp_{};
    std::optional<ui::Picture> background_;
};

}  // namespace controls
