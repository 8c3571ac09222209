/*
 * Renders a player's video in software into memory the caller provides. libmpv's update callback
 * says that something changed; the owner then asks frameWaiting(), may use dueIn() to time the
 * frame, and calls render(). The context works on the player's C handle and must be destroyed
 * before that player ends.
 */
#include "platform/mpv/RenderContext.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include "platform/mpv/Error.h"
#include "platform/mpv/Handle.h"

namespace mpv {

namespace {

// Like the wakeup callback, this may run on a libmpv thread.
void callUpdate(void* data) {
    auto* update = static_cast<std::function<void()>*>(data);
    if (*update) {
        (*update)();
    }
}

}  // namespace

RenderContext::RenderContext(Handle& handle)
    : handle_(handle.get()), update_(std::make_unique<std::function<void()>>()) {
    // A writable array, because the parameter takes a non-const pointer.
    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {MPV_RENDER_PARAM_INVALID, nullptr}};
    const int rc = mpv_render_context_create(&context_, handle.get(), params);
    if (rc < 0) {
        throw Error(rc, "mpv_render_context_create()");
    }
}

RenderContext::~RenderContext() {
    // Waits for a callback in progress; none comes after it.
    mpv_render_context_free(context_);
}

void RenderContext::setUpdateCallback(std::function<void()> update) {
    // Cleared first, so libmpv never calls a function being replaced.
    mpv_render_context_set_update_callback(context_, nullptr, nullptr);
    *update_ = std::move(update);
    // An empty function leaves updates off.
    if (*update_) {
        mpv_render_context_set_update_callback(context_, callUpdate, update_.get());
    }
}

// The update call also makes libmpv process the change, so it belongs after each update callback.
bool RenderContext::frameWaiting() {
    return (mpv_render_context_update(context_) & MPV_RENDER_UPDATE_FRAME) != 0;
}

std::optional<int64_t> RenderContext::dueIn() {
    mpv_render_frame_info info{};
    mpv_render_param param = {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &info};
    // Without a frame, or for one that has no set time, there is nothing to wait for.
    if (mpv_render_context_get_info(context_, param) < 0 ||
        (info.flags & MPV_RENDER_FRAME_INFO_PRESENT) == 0 || info.target_time <= 0) {
        return std::nullopt;
    }
    // Microseconds on libmpv's clock: a target of 5040000 at time 5000000 gives 40000. A late
    // frame gives a negative number.
    return info.target_time - mpv_get_time_us(handle_);
}

void RenderContext::render(int width, int height, size_t stride, void* pixels) {
    int size[2] = {width, height};
    // Four bytes a pixel, the last unused, so a width of 320 needs a stride of at least 1280.
    char format[] = "bgr0";
    // libmpv would otherwise sleep in here until the frame's time: on our loop.
    int block = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                 {MPV_RENDER_PARAM_SW_FORMAT, format},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, pixels},
                                 {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    const int rc = mpv_render_context_render(context_, params);
    if (rc < 0) {
        throw Error(rc, "mpv_render_context_render()");
    }
}

}  // namespace mpv
