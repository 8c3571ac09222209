#include "platform/media/MpvEngine.h"

#include <cstdlib>
#include <cstring>

#include "platform/event/EventLoop.h"
#include "platform/event/Timer.h"
#include "platform/mpv/Error.h"

namespace media {

namespace {

// A quiet, hidden engine: no configuration, scripts or key bindings of
// the user's, no terminal, no window and no on-screen display of its own
// (frames come through the render context), nothing opened but what we
// name, and no failure when there is no sound card.
constexpr const char* kEngineOptions[][2] = {
    {"config", "no"},
    {"terminal", "no"},
    {"idle", "yes"},
    {"vo", "libmpv"},
    {"keep-open", "no"},
    {"osd-level", "0"},
    {"osc", "no"},
    {"access-references", "no"},
    {"load-unsafe-playlists", "no"},
    {"audio-fallback-to-null", "yes"},
    {"audio-client-name", "drivolantix"},
    {"volume-max", "100"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"resume-playback", "no"},
};

constexpr size_t kAlign = 64;

}  // namespace

// Rows aligned for the renderer's fast path; the image's are not.
struct MpvEngine::Scratch {
    struct Free {
        void operator()(uint8_t* p) const noexcept { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> bytes;
    ui::Size size;
    size_t stride = 0;

    explicit Scratch(ui::Size s) : size(s), stride((size_t(s.width) * 4 + kAlign - 1) / kAlign * kAlign) {
        bytes.reset(static_cast<uint8_t*>(std::aligned_alloc(kAlign, stride * size_t(s.height))));
        if (!bytes) {
            throw std::bad_alloc();
        }
    }
};

MpvEngine::MpvEngine(event::EventLoop& loop, const std::string& audioOutput, const Options& options)
    : loop_(loop), due_(std::make_unique<event::Timer>(loop, [this] { show(); })), later_(loop) {
    for (const auto& [name, value] : kEngineOptions) {
        mpv_.setOption(name, value);
    }
    if (!audioOutput.empty()) {
        mpv_.setOption("ao", audioOutput);
        if (audioOutput == "null") {
            // Small buffers, so the null output runs like a device that starts at once.
            mpv_.setOption("audio-buffer", "0.05");
            mpv_.setOption("ao-null-buffer", "0.05");
        }
    }
    for (const auto& [name, value] : options) {
        mpv_.setOption(name, value);
    }
    mpv_.initialize();
    // Before any file: the video output needs the context to open.
    render_ = std::make_unique<mpv::RenderContext>(mpv_);
    mpv_.setWakeupCallback([this] {
        if (!eventsPosted_.exchange(true)) {
            later_.post([this] { takeEvents(); });
        }
    });
    render_->setUpdateCallback([this] {
        if (!framePosted_.exchange(true)) {
            later_.post([this] { frameUpdate(); });
        }
    });
}

MpvEngine::~MpvEngine() {
    *alive_ = false;
    // No callback comes once these return; libmpv's threads end with the handle.
    render_->setUpdateCallback({});
    mpv_.setWakeupCallback({});
    render_.reset();
}

void MpvEngine::takeEvents() {
    eventsPosted_ = false;
    std::weak_ptr<bool> alive = alive_;
    while (true) {
        mpv::Event e = mpv_.waitEvent(0);
        if (e.id == mpv::EventId::None) {
            return;
        }
        if (onEvent) {
            onEvent(e);
            if (alive.expired()) {
                return;
            }
        }
    }
}

void MpvEngine::setViewSize(ui::Size size) {
    if (size == size_) {
        return;
    }
    size_ = size;
    if (!frame_.empty()) {
        later_.post([this] {
            if (renderScratch()) {
                show();
            }
        });
    }
}

void MpvEngine::frameUpdate() {
    framePosted_ = false;
    // Asked at every callback, whether or not a frame comes of it.
    if (!render_->frameWaiting()) {
        return;
    }
    if (pending_) {
        std::weak_ptr<bool> alive = alive_;
        show();  // the one before goes out first
        if (alive.expired()) {
            return;
        }
    }
    // A frame comes about one frame ahead of its time. Rendered now, so
    // that libmpv's output is never kept waiting, and shown when it is
    // due; on a manual clock (nothing but tests) at once.
    const auto due = render_->dueIn();
    if (!renderScratch()) {
        return;
    }
    if (due && *due >= 1000 && !loop_.clock().isManual()) {
        due_->setInterval(int(*due / 1000));
        due_->setEnabled(true);
        return;
    }
    show();
}

bool MpvEngine::renderScratch() {
    if (size_.empty()) {
        return false;
    }
    if (!scratch_ || scratch_->size != size_) {
        scratch_ = std::make_unique<Scratch>(size_);
    }
    render_->render(size_.width, size_.height, scratch_->stride, scratch_->bytes.get());
    pending_ = true;
    return true;
}

void MpvEngine::show() {
    due_->setEnabled(false);
    if (!pending_ || !scratch_) {
        return;
    }
    pending_ = false;
    const ui::Size size = scratch_->size;
    if (frame_.size() != size) {
        frame_ = ui::Image(size.width, size.height);
    }
    // The fourth byte is undefined: our pixels are opaque.
    for (int y = 0; y < size.height; ++y) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(scratch_->bytes.get() + size_t(y) * scratch_->stride);
        uint32_t* to = frame_.row(y);
        for (int x = 0; x < size.width; ++x) {
            to[x] = from[x] | 0xff000000u;
        }
    }
    ++rendered_;
    if (onFrame) {
        onFrame();
    }
}

}  // namespace media
