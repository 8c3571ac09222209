/*
 * Draws random speeds for the preview: randomise reseeds its source, then takes eight steps in a
 * fixed order.
 */
#include "settingsui/visuals/PreviewMotion.h"

#include "platform/event/Clock.h"

namespace settingsui {

void ClockRandom::reseed() {
    engine_.seed(static_cast<std::mt19937::result_type>(clock_.wallNow().time_since_epoch().count()));
}

double ClockRandom::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void PreviewMotion::randomise(RandomSource& random) {
    random.reseed();
    // next() stays below 1, so for a range of 8 a draw of 0.99 gives 7.92, cut to 7, plus 1 is 8.
    // A draw of 0 gives 1, so no step is 0.
    auto pick = [&random](int32_t range) { return static_cast<int32_t>(random.next() * range) + 1; };
    backY.up = pick(8);
    backY.down = pick(8);
    backX.up = pick(8);
    backX.down = pick(8);
    titleX.up = pick(2);
    titleX.down = pick(2);
    titleY.up = pick(2);
    titleY.down = pick(2);
}

}  // namespace settingsui
