/*
 * Checks how bytes from a receiver are joined into codes, either when the threshold count is
 * reached or when a pause ends a short frame. Time is passed in with feed and poll, so the tests
 * need no sleeping and give the same result on a slow machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/irdev/FrameGatherer.h"

namespace {

using irdev::FrameGatherer;
using std::chrono::milliseconds;

// The time counts in milliseconds from the test's start point t0.
struct Chunk {
    int atMs;
    std::vector<uint8_t> bytes;
};

// An expected code is the frame's byte values in decimal, written one after another without
// separators.
struct GatherCase {
    const char* name;
    std::size_t threshold;
    std::vector<Chunk> chunks;
    int pollAtMs;  // a poll after the last chunk
    std::vector<std::string> expected;
};

TEST(FrameGatherer, JoinsFramesByCountOrPause) {
    // The pause is 10 ms from the last byte. In "no flush before the pause" that byte comes at 5,
    // so a poll at 14 is 1 ms early. In "late bytes" the chunk at 10 meets an expired pause: feed
    // first gives out "123", then starts anew with 4 and 5.
    const GatherCase cases[] = {
        {"whole frame", 6, {{0, {1, 2, 3, 4, 5, 6}}}, 100, {"123456"}},
        {"split frame", 6, {{0, {1, 2}}, {1, {3}}, {9, {4, 5, 6}}}, 100, {"123456"}},
        {"wide byte values", 6, {{0, {0, 255, 10, 99, 100, 7}}}, 100, {"025510991007"}},
        {"pause flushes a short frame", 6, {{0, {1, 2, 3}}}, 10, {"123"}},
        {"no flush before the pause", 6, {{0, {1, 2, 3}}, {5, {4}}}, 14, {}},
        {"late bytes start a new frame", 6, {{0, {1, 2, 3}}, {10, {4, 5}}}, 20, {"123", "45"}},
        {"two frames at once",
         6,
         {{0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}},
         100,
         {"123456", "789101112"}},
        {"threshold 1", 1, {{0, {200, 3}}, {1, {4}}}, 100, {"200", "3", "4"}},
    };
    const FrameGatherer::Clock::time_point t0{std::chrono::hours(1)};
    for (const auto& c : cases) {
        FrameGatherer gatherer(c.threshold);
        std::vector<std::string> codes;
        for (const auto& chunk : c.chunks) {
            // One feed can return several codes, as when twelve bytes arrive at threshold 6; poll
            // returns at most one.
            for (auto& code : gatherer.feed(chunk.bytes, t0 + milliseconds(chunk.atMs))) {
                codes.push_back(std::move(code));
            }
        }
        if (auto code = gatherer.poll(t0 + milliseconds(c.pollAtMs))) {
            codes.push_back(std::move(*code));
        }
        EXPECT_EQ(codes, c.expected) << c.name;
    }
}

TEST(FrameGatherer, DeadlineFollowsTheLastByte) {
    const FrameGatherer::Clock::time_point t0{std::chrono::hours(1)};
    FrameGatherer gatherer(6);
    EXPECT_FALSE(gatherer.deadline());
    const std::vector<uint8_t> part{1, 2};
    EXPECT_TRUE(gatherer.feed(part, t0).empty());
    EXPECT_EQ(gatherer.deadline(), t0 + FrameGatherer::kGap);
    // Four bytes are still short of six, but they move the deadline from 10 to 14.
    EXPECT_TRUE(gatherer.feed(part, t0 + milliseconds(4)).empty());
    EXPECT_EQ(gatherer.deadline(), t0 + milliseconds(14));
    EXPECT_FALSE(gatherer.poll(t0 + milliseconds(13)));
    // The deadline itself already counts as passed, and giving out the code clears it.
    EXPECT_EQ(gatherer.poll(t0 + milliseconds(14)), "1212");
    EXPECT_FALSE(gatherer.deadline());
    EXPECT_FALSE(gatherer.poll(t0 + milliseconds(100)));
    // Discarded input never comes back as a code.
    EXPECT_TRUE(gatherer.feed(part, t0 + milliseconds(200)).empty());
    // Without the clear, the poll 100 ms later would return "12".
    gatherer.clear();
    EXPECT_FALSE(gatherer.poll(t0 + milliseconds(300)));
}

}  // namespace
