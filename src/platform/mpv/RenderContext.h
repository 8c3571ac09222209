#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_render_context;

namespace mpv {

class Handle;

// libmpv's software renderer on one player (its "vo" must be "libmpv"):
// frames drawn by the CPU into memory of ours. Destroy it before its
// handle; failing calls throw mpv::Error.
class RenderContext {
public:
    explicit RenderContext(Handle& handle);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Called on one of libmpv's threads whenever a frame is due or must be
    // drawn again. It must only wake the owner's loop: calling into libmpv
    // there is not allowed.
    void setUpdateCallback(std::function<void()> update);
    // After an update callback: whether a new frame waits to be rendered.
    bool frameWaiting();
    // Microseconds until the waiting frame is due on the screen (negative:
    // overdue); nullopt when libmpv gives no time for it.
    std::optional<int64_t> dueIn();
    // Renders the current frame scaled into `width` x `height` pixels of
    // four bytes, blue, green, red and one undefined, `stride` bytes a row
    // (a multiple of 64 at an address aligned to 64 is the fast way). It
    // never waits for the frame's time: the caller renders when it is due.
    void render(int width, int height, size_t stride, void* pixels);

private:
    mpv_handle* handle_;
    mpv_render_context* context_ = nullptr;
    // Boxed so its address stays put for libmpv.
    std::unique_ptr<std::function<void()>> update_;
};

}  // namespace mpv
