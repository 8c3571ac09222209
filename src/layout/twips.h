#pragma once

#include <cstdint>

namespace layout {

// Pixels and twips (1440 to the inch) at the display's logical pixels per
// inch, horizontally (X) and vertically (Y). Callers holding a fraction
// round it to the nearest whole number first, halves to even; the results
// are not rounded.
float PixelsToTwipsX(int32_t pixels);
float PixelsToTwipsY(int32_t pixels);
float TwipsToPixelsX(int32_t twips);
float TwipsToPixelsY(int32_t twips);

}  // namespace layout
