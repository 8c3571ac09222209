// Its own program: it counts every allocation through a replaced operator new.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "dxamp/listfile.h"

namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

}  // namespace

namespace {

void* counted(size_t n) noexcept {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) {
        return nullptr;
    }
    const size_t now = live += malloc_usable_size(p);
    size_t seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void uncounted(void* p) noexcept {
    if (p != nullptr) {
        live -= malloc_usable_size(p);
        std::free(p);
    }
}

}  // namespace

// Every plain form, so none of them pairs with the sanitizer's own.
void* operator new(size_t n) {
    if (void* p = counted(n)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    return operator new(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    return counted(n);
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete[](void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, size_t) noexcept {
    uncounted(p);
}
void operator delete[](void* p, size_t) noexcept {
    uncounted(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    uncounted(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    uncounted(p);
}

TEST(DxampListFile, ALargeListOfNothingCostsNoMemory) {
    // 4 Mi lines that hold no entry (a view each came to 64 MiB).
    const std::string empty(4u << 20, '\n');
    const std::string comments = "[playlist]\n" + std::string(4u << 20, '\n');
    const size_t before = live.load();
    peak = before;
    EXPECT_TRUE(dxamp::parseM3u(empty, "/list").empty());
    EXPECT_TRUE(dxamp::parsePls(empty, "/list").empty());
    EXPECT_TRUE(dxamp::parsePls(comments, "/list").empty());
    EXPECT_LT(peak.load() - before, 64u * 1024u);
    // Past the entry limit the walk stops: 100000 entries, not one more.
    std::string many;
    for (int i = 0; i < 100001; ++i) {
        many += "File" + std::to_string(i + 1) + "=/m/" + std::to_string(i) + "\n";
    }
    EXPECT_EQ(dxamp::parsePls(many, "/").size(), 100000u);
    EXPECT_EQ(dxamp::parseM3u(many, "/").size(), 100000u);
}
