// Counts every allocation of this test program, so a frame that allocates
// shows up however deep the call.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/ui/Image.h"
#include "settingsui/visuals/cls3dObject.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would turn an empty request into bad_alloc, so zero asks
    // for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(cls3dObject, FramesAllocateNothing) {
    ui::Image surface(320, 240);
    settingsui::cls3dObject cube;
    cube.LoadObject(surface, 0, 0, -75, 2.5, 0, 0, 0);
    // Read after LoadObject, so what the set-up allocates is left out.
    const long before = allocations.load();
    for (int frame = 0; frame < 200; ++frame) {
        // True on frames 0, 50, 100 and 150 and false on the other 196, so both settings and the
        // switches between them are measured.
        cube.WireFrame = frame % 50 == 0;
        cube.SetRotations(cube.RotateX() + 1, cube.RotateY() + 1, cube.RotateZ() + 1);
        cube.RenderObject();
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
