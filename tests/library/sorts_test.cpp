/*
 * Checks the library's shell, bubble and quick sorts, and ASort, which picks one of them by size.
 * Tables of named lambdas give the sorts one signature, so the same inputs run through them in a
 * loop. Small fixed lists pin the order of texts and numbers; random rows are compared with
 * std::stable_sort, which also shows whether ties kept their order. Further tests cover large
 * arrays, the limits of ASort's choice, the quick sort's bounds and a pending event-loop task.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "library/sorts.h"
#include "platform/event/Clock.h"
#include "platform/event/EventLoop.h"

namespace {

// A row sorted by its key; `seq` shows whether equal keys kept their order.
struct Row {
    std::string key;
    int seq = 0;
    // Compares seq as well as key, so two rows with equal keys in swapped places make the arrays
    // differ.
    bool operator==(const Row&) const = default;
};

template <class T>
using Sorter = std::function<void(std::vector<T>&, bool desc)>;

// Every way in: each sort, and ASort with each choice it can make.
template <class T>
std::vector<std::pair<std::string, Sorter<T>>> everySort() {
    // The quick sort takes an inclusive upper bound, hence size minus one. An empty array gives
    // the bounds 0 and -1, which are crossed and leave it untouched.
    return {
        {"shell", [](std::vector<T>& v, bool d) { library::ShellSortVariantArray(v, d); }},
        {"bubble", [](std::vector<T>& v, bool d) { library::BubbleSortVariantArray(v, d); }},
        {"quick",
         [](std::vector<T>& v, bool d) { library::QuickSortVariantArray(v, 0, int32_t(v.size()) - 1, d); }},
        {"asort", [](std::vector<T>& v, bool d) { library::ASort(v, d); }},
        {"asort-min", [](std::vector<T>& v, bool d) { library::ASort(v, d, true); }},
    };
}

std::vector<std::pair<std::string, Sorter<Row>>> everyRowSort() {
    // The member pointer makes the sorts compare by key alone, so they never see seq. The lambdas
    // hold it by copy because they outlive this function.
    auto key = &Row::key;
    return {
        {"shell", [=](std::vector<Row>& v, bool d) { library::ShellSortVariantArray(v, d, key); }},
        {"bubble", [=](std::vector<Row>& v, bool d) { library::BubbleSortVariantArray(v, d, key); }},
        {"quick", [=](std::vector<Row>& v,
                      bool d) { library::QuickSortVariantArray(v, 0, int32_t(v.size()) - 1, d, key); }},
        {"asort-min", [=](std::vector<Row>& v, bool d) { library::ASort(v, d, true, key); }},
    };
}

// What every sort must give: the byte order of the keys, ties in their order.
std::vector<Row> expected(std::vector<Row> rows, bool desc) {
    // Descending order swaps the operands instead of reversing the result, since a reversal would
    // also turn ties around. string_view compares bytes as unsigned, so 0xc3 comes after "z" even
    // where char is signed.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        return desc ? std::string_view(b.key) < std::string_view(a.key)
                    : std::string_view(a.key) < std::string_view(b.key);
    });
    return rows;
}

std::vector<Row> randomRows(std::mt19937& rng, size_t n, int distinctKeys) {
    std::uniform_int_distribution<int> pick(0, distinctKeys - 1);
    std::vector<Row> rows;
    for (size_t i = 0; i < n; ++i) {
        // The key depends on k alone, so equal picks give equal keys: 0 gives "B0", 1 gives "b1",
        // and 2 gives the two high bytes followed by "2". There are thus at most distinctKeys
        // different keys.
        const int k = pick(rng);
        // Capitals, small letters and bytes above 0x7f among the keys.
        std::string key = k % 3 == 0 ? "B" : (k % 3 == 1 ? "b" : "\xc3\xa9");
        key += std::to_string(k);
        rows.push_back({key, int(i)});
    }
    return rows;
}

TEST(Sorts, TextsInByteOrderAndNumbersByValue) {
    struct Case {
        std::vector<std::string> in;
        bool desc;
        std::vector<std::string> out;
    };
    const std::vector<Case> texts = {
        {{}, false, {}},
        {{"x"}, false, {"x"}},
        {{"b", "B", "a"}, false, {"B", "a", "b"}},
        {{"b", "B", "a"}, true, {"b", "a", "B"}},
        // UTF-8 bytes sort after every ASCII letter; "_" (0x5f) between the cases.
        {{"\xc3\xa9t\xc3\xa9", "zz", "Z_", "Za", "a_"}, false, {"Z_", "Za", "a_", "zz", "\xc3\xa9t\xc3\xa9"}},
        {{"\\Rock", "", "\\Pop", "\\rap"}, false, {"", "\\Pop", "\\Rock", "\\rap"}},
    };
    struct NumberCase {
        std::vector<int> in;
        bool desc;
        std::vector<int> out;
    };
    const std::vector<NumberCase> numbers = {
        {{1, 2, 3, 4, 5}, true, {5, 4, 3, 2, 1}},
        {{4, 1, 3, 5, 2}, false, {1, 2, 3, 4, 5}},
        // One forward and one backward pass per gap left 48 before 46 here.
        {{50, 25, 44, 48, 46, 3}, false, {3, 25, 44, 46, 48, 50}},
        {{50, 25, 44, 48, 46, 3}, true, {50, 48, 46, 44, 25, 3}},
        {{10, 9, 100, -1}, false, {-1, 9, 10, 100}},
    };
    for (const auto& [name, sort] : everySort<std::string>()) {
        for (const Case& c : texts) {
            auto v = c.in;
            sort(v, c.desc);
            EXPECT_EQ(v, c.out) << name << " desc=" << c.desc << " first=" << (c.in.empty() ? "" : c.in[0]);
        }
    }
    for (const auto& [name, sort] : everySort<int>()) {
        // A number case must not be empty, because the failure message reads its first element
        // without the check that the text loop has.
        for (const NumberCase& c : numbers) {
            auto v = c.in;
            sort(v, c.desc);
            EXPECT_EQ(v, c.out) << name << " desc=" << c.desc << " first=" << c.in[0];
        }
    }
}

// ASort decides by the upper bound, one less than the size: 11 rows still go to the bubble sort
// and 12 to the shell sort, 101 to the shell sort and 102 to the quick sort. The fixed seed
// repeats the same rows on each run.
TEST(Sorts, EverySortGivesTheSameFullStableOrder) {
    std::mt19937 rng(14);
    // Sizes around ASort's limits and the shell sort's gaps; few distinct
    // keys, so ties are everywhere.
    for (size_t n : {2u, 3u, 6u, 11u, 12u, 64u, 101u, 102u, 257u}) {
        for (int distinct : {2, 7, 1000}) {
            const auto rows = randomRows(rng, n, distinct);
            for (bool desc : {false, true}) {
                for (const auto& [name, sort] : everyRowSort()) {
                    auto v = rows;
                    sort(v, desc);
                    ASSERT_EQ(v, expected(rows, desc))
                        << name << " n=" << n << " keys=" << distinct << " desc=" << desc;
                }
            }
        }
    }
}

// With 40000 rows the indexes run to 39999, past the 32767 that a signed 16-bit index could hold.
TEST(Sorts, BoundsAbove32767Sort) {
    std::mt19937 rng(5163);
    const auto rows = randomRows(rng, 40000, 50000);
    auto key = &Row::key;
    auto shell = rows;
    library::ShellSortVariantArray(shell, false, key);
    EXPECT_EQ(shell, expected(rows, false));
    auto quick = rows;
    library::QuickSortVariantArray(quick, 0, 39999, true, key);
    EXPECT_EQ(quick, expected(rows, true));
    auto asort = rows;
    library::ASort(asort, false, true, key);
    EXPECT_EQ(asort, expected(rows, false));
}

TEST(Sorts, ASortChoosesByUpperBound) {
    using library::SortKind;
    struct Case {
        int32_t upperBound;
        bool boolMin;
        SortKind kind;
    };
    // The limits are inclusive: with boolMin set, a bound up to 10 means bubble and up to 100
    // means shell. Without it, even the bound -1 of an empty array gives quick.
    const Case cases[] = {
        {-1, true, SortKind::Bubble}, {10, true, SortKind::Bubble}, {11, true, SortKind::Shell},
        {100, true, SortKind::Shell}, {101, true, SortKind::Quick}, {40000, true, SortKind::Quick},
        {-1, false, SortKind::Quick}, {10, false, SortKind::Quick}, {100, false, SortKind::Quick},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(library::ASortChoice(c.upperBound, c.boolMin), c.kind) << c.upperBound << " " << c.boolMin;
    }
}

TEST(Sorts, QuickSortKeepsToItsRange) {
    struct Case {
        int32_t lo, hi;
        std::vector<int> out;
    };
    // Both bounds belong to the range: 1 to 3 sorts 4, 3, 2 into 2, 3, 4 and leaves the outer 5
    // and 1 in place. The bounds -4 and 99 act as 0 and 4.
    const Case cases[] = {
        {2, 2, {5, 4, 3, 2, 1}},    // equal bounds: untouched
        {3, 1, {5, 4, 3, 2, 1}},    // crossed bounds: untouched
        {1, 3, {5, 2, 3, 4, 1}},    // the middle only
        {-4, 99, {1, 2, 3, 4, 5}},  // beyond the array: its ends
    };
    for (const Case& c : cases) {
        std::vector<int> v{5, 4, 3, 2, 1};
        library::QuickSortVariantArray(v, c.lo, c.hi);
        EXPECT_EQ(v, c.out) << c.lo << ".." << c.hi;
    }
}

TEST(Sorts, NothingPendingRunsInTheMiddleOfASort) {
    // A pending task that refills the list being sorted (as a timer tick
    // could) waits until the sort is over.
    event::ManualClock clock;
    event::EventLoop loop(clock);
    std::vector<std::string> names;
    for (int i = 300; i > 0; --i) {
        names.push_back("song" + std::to_string(i));
    }
    bool refilled = false;
    // Posting only queues the task. If a sort ran pending events, the list would shrink to one
    // entry and the flag would be set, which the loop below checks after each sort.
    loop.post([&] {
        names.assign({"refilled"});
        refilled = true;
    });
    for (const auto& [name, sort] : everySort<std::string>()) {
        sort(names, false);
        EXPECT_FALSE(refilled) << name;
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << name;
        // Gives the next sort a descending list, so that it has real work to do.
        std::reverse(names.begin(), names.end());
    }
    // Running the task now proves that it was still waiting, and not lost, while the sorts ran.
    loop.pumpPending();
    EXPECT_TRUE(refilled);
}

}  // namespace
