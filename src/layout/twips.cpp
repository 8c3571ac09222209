#include "layout/twips.h"

#include "platform/display/Gamma.h"

namespace layout {

namespace {

constexpr double kTwipsPerInch = 1440.0;

double orStandard(int dpi) {
    return dpi > 0 ? double(dpi) : 96.0;
}

}  // namespace

float PixelsToTwipsX(int32_t pixels) {
    return float(pixels * kTwipsPerInch / orStandard(display::logicalDpi().x));
}

float PixelsToTwipsY(int32_t pixels) {
    return float(pixels * kTwipsPerInch / orStandard(display::logicalDpi().y));
}

float TwipsToPixelsX(int32_t twips) {
    return float(twips * orStandard(display::logicalDpi().x) / kTwipsPerInch);
}

float TwipsToPixelsY(int32_t twips) {
    return float(twips * orStandard(display::logicalDpi().y) / kTwipsPerInch);
}

}  // namespace layout
