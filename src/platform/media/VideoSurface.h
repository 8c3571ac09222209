#pragma once

#include <functional>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace media {

// Where a player's picture comes out: frames rendered on the loop into an
// image of the size the screen asks for. Nothing here runs off the loop.
class VideoSurface {
public:
    virtual ~VideoSurface() = default;

    // The size frames are rendered at (the control's size); a new size
    // takes effect with the next frame.
    virtual void setViewSize(ui::Size size) = 0;
    // The last frame rendered, or nullptr before the first.
    virtual const ui::Image* frame() const = 0;

    // Called on the loop after a new frame has been rendered into frame().
    std::function<void()> onFrame;
};

}  // namespace media
