#include "platform/ui/Twips.h"

#include <cmath>

#include "platform/display/Gamma.h"
#include "platform/ui/Geometry.h"

namespace ui {

namespace {

// A display that reports no DPI is taken at the standard one.
double orStandard(int dpi) {
    return dpi > 0 ? double(dpi) : double(kStandardDpi);
}

double dpiX() {
    return orStandard(display::logicalDpi().x);
}

double dpiY() {
    return orStandard(display::logicalDpi().y);
}

int whole(double value) {
    return int(std::lround(value));
}

}  // namespace

double twipsPerPixelX() {
    return kTwipsPerInch / dpiX();
}

double twipsPerPixelY() {
    return kTwipsPerInch / dpiY();
}

double pixelsToTwipsX(double pixels) {
    return pixels * kTwipsPerInch / dpiX();
}

double pixelsToTwipsY(double pixels) {
    return pixels * kTwipsPerInch / dpiY();
}

double twipsToPixelsX(double twips) {
    return twips * dpiX() / kTwipsPerInch;
}

double twipsToPixelsY(double twips) {
    return twips * dpiY() / kTwipsPerInch;
}

int twipsToWholePixelsX(int twips) {
    return whole(twipsToPixelsX(twips));
}

int twipsToWholePixelsY(int twips) {
    return whole(twipsToPixelsY(twips));
}

int pixelsToWholeTwipsX(int pixels) {
    return whole(pixelsToTwipsX(pixels));
}

int pixelsToWholeTwipsY(int pixels) {
    return whole(pixelsToTwipsY(pixels));
}

}  // namespace ui
