#include "layout/twips.h"

#include "platform/ui/Twips.h"

namespace layout {

// The screens' conversions are the toolkit's own scale, so a frame child
// placed at PixelsToTwipsY(p) lands on pixel p.

float PixelsToTwipsX(int32_t pixels) {
    return float(ui::pixelsToTwipsX(pixels));
}

float PixelsToTwipsY(int32_t pixels) {
    return float(ui::pixelsToTwipsY(pixels));
}

float TwipsToPixelsX(int32_t twips) {
    return float(ui::twipsToPixelsX(twips));
}

float TwipsToPixelsY(int32_t twips) {
    return float(ui::twipsToPixelsY(twips));
}

}  // namespace layout
