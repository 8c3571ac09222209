#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace ui {

// A progress bar filled from the left in proportion to Value in Min..Max.
class ProgressBar : public Control {
public:
    explicit ProgressBar(Form& parent);

    int Min() const noexcept { return min_; }
    int Max() const noexcept { return max_; }
    void setMin(int v);
    void setMax(int v);
    int Value() const noexcept { return value_; }
    // Clamped to Min..Max.
    void setValue(int v);
    // Until one is set: the palette's accent.
    Color fillColor() const noexcept;
    void setFillColor(Color c);

    void paint(Canvas& canvas) override;

protected:
    // A trough of the palette's field, until one is set.
    Color defaultBackColor() const noexcept override;

private:
    int min_ = 0;
    int max_ = 100;
    int value_ = 0;
    std::optional<Color> fill_;
};

}  // namespace ui
