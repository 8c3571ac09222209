#pragma once

#include <cstdint>
#include <random>

namespace event {
class Clock;
}

namespace settingsui {

// One bouncing coordinate of the preview: it turns back past its limits and
// moves by its up or down step each frame.
struct Bounce {
    int32_t low = 0;
    int32_t high = 0;
    int32_t pos = 0;
    int32_t growing = 0;  // 1 = growing, 0 = shrinking
    int32_t up = 1;
    int32_t down = 1;

    void turn() noexcept {
        if (pos < low) {
            growing = 1;
        }
        if (pos > high) {
            growing = 0;
        }
    }
    void move() noexcept { pos += growing == 1 ? up : -down; }
};

// Where the random steps come from; the page reseeds it before each change.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A number in [0, 1).
    virtual double next() = 0;
};

// Reseeded from the loop's wall clock.
class ClockRandom final : public RandomSource {
public:
    explicit ClockRandom(const event::Clock& clock) : clock_(clock) {}
    void reseed() override;
    double next() override;

private:
    const event::Clock& clock_;
    std::mt19937 engine_;
};

// The panning backdrop and the floating title of the preview.
struct PreviewMotion {
    Bounce backX{-300, 100};
    Bounce backY{-150, 50};
    Bounce titleX{0, 89};
    Bounce titleY{0, 125};

    // Both turn first, then y moves before x.
    void stepBackdrop() noexcept {
        backX.turn();
        backY.turn();
        backY.move();
        backX.move();
    }
    void stepTitle() noexcept {
        titleX.turn();
        titleY.turn();
        titleX.move();
        titleY.move();
    }
    // New speeds: the backdrop's 1 to 8, the title's 1 or 2.
    void randomise(RandomSource& random);
};

}  // namespace settingsui
