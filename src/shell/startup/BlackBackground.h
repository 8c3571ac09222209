#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/Picture.h"
#include "shell/screens/BootScreen.h"

namespace shell {

// The black backdrop: during the start-up the boot screen, with the boot
// picture centred in the program area and a bar that grows one step per
// boot step; afterwards, emptied, the black form behind every screen.
class BlackBackground : public BootScreen {
public:
    BlackBackground();

    void ReBlit() override;
    void InitProgress(int32_t iMin, int32_t iMax) override;
    void SetProgress(int32_t iValue);
    void SetProgressToMax() override;
    void ClearScreen() override;
    void doquit() {}

    // The start-up's step counter that ClearScreen sets back to 0.
    void setBootProgressCounter(int16_t* counter) noexcept { iBootProgress_ = counter; }

    // Bar geometry and state (pixels), for the start-up and tests.
    float barLeft() const noexcept { return backLeft_; }
    float barTop() const noexcept { return backTop_; }
    float barWidth() const noexcept { return backWidth_; }
    float fillWidth() const noexcept { return faceWidth_; }
    int32_t progressRange() const noexcept { return ProgressRange_; }
    int32_t progressValue() const noexcept { return ProgressValue_; }
    // The widths of the bar copies the last SetProgress drew.
    const std::vector<int32_t>& drawnWidths() const noexcept { return drawnWidths_; }
    // Where the boot picture goes.
    ui::Rect pictureRect() const;

protected:
    void Form_Load() override;
    void Form_Click() override;

private:
    void drawBar(int32_t width);

    ui::Picture Picture1_;  // the boot picture, 586 x 220
    ui::Picture Picture2_;  // the bar picture, 400 x 20, in a box 24 high
    static constexpr int kPicture2BoxHeight = 24;

    // lblBack: the bar's background; lblface: the fill element.
    float backLeft_ = 0;
    float backTop_ = 0;
    float backWidth_ = 0;
    float faceLeft_ = 0;
    float faceTop_ = 0;
    float faceWidth_ = 1;
    float faceHeight_ = 1;

    int32_t ProgressMin_ = 0;
    int32_t ProgressRange_ = 1;
    int32_t ProgressValue_ = 1;
    float ProgressBarWidth_ = 0;
    std::vector<int32_t> drawnWidths_;
    int16_t* iBootProgress_ = nullptr;
};

class FormSet;

// The boot screen a form set made with itself.
BlackBackground& bootForm(FormSet& forms);

}  // namespace shell
