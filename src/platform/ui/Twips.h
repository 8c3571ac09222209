#pragma once

namespace ui {

// Twips: the layout unit of forms and frames, 1440 to the inch. Pixels and
// twips meet at the display's logical DPI (display::logicalDpi), so 15 twips
// make a pixel at 96 DPI and 12 at 120; forms, frames, controls and the
// screens' own conversions all read this one scale.
inline constexpr int kTwipsPerInch = 1440;

double twipsPerPixelX();
double twipsPerPixelY();

// Unrounded, for callers that round their own way.
double pixelsToTwipsX(double pixels);
double pixelsToTwipsY(double pixels);
double twipsToPixelsX(double twips);
double twipsToPixelsY(double twips);

// Whole pixels and whole twips, halves away from zero.
int twipsToWholePixelsX(int twips);
int twipsToWholePixelsY(int twips);
int pixelsToWholeTwipsX(int pixels);
int pixelsToWholeTwipsY(int pixels);

}  // namespace ui
