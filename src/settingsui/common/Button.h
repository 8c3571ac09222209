#pragma once

#include "platform/ui/Label.h"

namespace settingsui {

// A touch-sized push button: a centred caption in a raised box, greyed
// while disabled (a disabled control takes no input).
class Button : public ui::Label {
public:
    explicit Button(ui::Form& parent);

    void paint(ui::Canvas& canvas) override;
};

}  // namespace settingsui
