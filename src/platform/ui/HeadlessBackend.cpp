/*
 * A backend without a display: it reports the screen size and dpi it was given and discards
 * presented frames, so drawing can run with no window.
 */
#include "platform/ui/Backend.h"

namespace ui {

namespace {

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend(Size screen, int dpi) : screen_(screen), dpi_(dpi) {}

    Size screenSize() const override { return screen_; }
    int dpi() const override { return dpi_; }
    void present(const Image& /*frame*/, const Rect& /*damage*/) override {}

private:
    Size screen_;
    int dpi_;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(Size screen, int dpi) {
    return std::make_unique<HeadlessBackend>(screen, dpi);
}

}  // namespace ui
