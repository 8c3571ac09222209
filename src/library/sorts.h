#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The library's in-place sorts of the lists it builds outside the database
// (folder and file names, the recursive file list, XM categories).
//
// Every sort gives the full order, and the same one: texts by their bytes
// (all capitals before all small letters, "B, a, b"), numbers by value, and
// rows with equal keys keep the order they came in, so the three sorts are
// true alternatives. Bounds are 32-bit. None of them lets pending events run:
// a timer that refilled the array in the middle of a sort would scramble it,
// and a thousand names sort well within a frame.
//
// A row is any value; `key` (a projection, the row itself by default) gives
// what it is ordered by, so a caller can sort whole entries by one of their
// texts.

namespace library {

// Which sort ASort runs.
enum class SortKind { Bubble, Shell, Quick };

// ASort's choice by the array's upper bound (its size - 1): the simple sorts
// only when boolMin allows them, the bubble sort up to an upper bound of 10,
// the shell sort up to 100, else the quicksort.
SortKind ASortChoice(int32_t upperBound, bool boolMin);

namespace detail {

// Orders the rows a and b (indices into the array) by their keys: negative,
// zero or positive.
using RowCompare = std::function<int(int32_t, int32_t)>;

// Each orders the entries lo..hi of `order`, a list of row indices, so that
// the rows it names come out sorted; ties go by row index.
void shellSortRows(std::vector<int32_t>& order, int32_t lo, int32_t hi, const RowCompare& compare, bool desc);
void bubbleSortRows(std::vector<int32_t>& order, int32_t lo, int32_t hi, const RowCompare& compare,
                    bool desc);
void quickSortRows(std::vector<int32_t>& order, int32_t lo, int32_t hi, const RowCompare& compare, bool desc);

using SortRows = void (*)(std::vector<int32_t>&, int32_t, int32_t, const RowCompare&, bool);

template <class K>
int compareKeys(const K& a, const K& b) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        // char_traits<char> compares as unsigned bytes.
        const int c = std::string_view(a).compare(std::string_view(b));
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

template <class T>
int32_t upperBound(const std::vector<T>& rows) {
    assert(rows.size() <= size_t(std::numeric_limits<int32_t>::max()));
    return int32_t(rows.size()) - 1;
}

// Sorts the rows lo..hi (already within the array) by a permutation, then
// moves each row once to its place.
template <class T, class Key>
void sortRows(std::vector<T>& rows, int32_t lo, int32_t hi, bool desc, Key& key, SortRows sort) {
    if (hi <= lo) {
        return;
    }
    std::vector<int32_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const RowCompare compare = [&](int32_t a, int32_t b) {
        return compareKeys(std::invoke(key, std::as_const(rows[size_t(a)])),
                           std::invoke(key, std::as_const(rows[size_t(b)])));
    };
    sort(order, lo, hi, compare, desc);
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (int32_t i : order) {
        sorted.push_back(std::move(rows[size_t(i)]));
    }
    rows.swap(sorted);
}

}  // namespace detail

// Shell sort of the whole array, ascending unless boolDesc. The passes at
// each gap repeat until one exchanges nothing, so the result is fully ordered.
template <class T, class Key = std::identity>
void ShellSortVariantArray(std::vector<T>& varArray, bool boolDesc = false, Key key = {}) {
    detail::sortRows(varArray, 0, detail::upperBound(varArray), boolDesc, key, detail::shellSortRows);
}

template <class T, class Key = std::identity>
void BubbleSortVariantArray(std::vector<T>& varArray, bool boolDesc = false, Key key = {}) {
    detail::sortRows(varArray, 0, detail::upperBound(varArray), boolDesc, key, detail::bubbleSortRows);
}

// Sorts the rows intLBound..intUBound; bounds outside the array are taken
// as its ends.
template <class T, class Key = std::identity>
void QuickSortVariantArray(std::vector<T>& varArray, int32_t intLBound, int32_t intUBound,
                           bool boolDesc = false, Key key = {}) {
    const int32_t hi = std::min(intUBound, detail::upperBound(varArray));
    detail::sortRows(varArray, std::max(intLBound, 0), hi, boolDesc, key, detail::quickSortRows);
}

template <class T, class Key = std::identity>
void ASort(std::vector<T>& varArray, bool boolDesc = false, bool boolMin = false, Key key = {}) {
    switch (ASortChoice(detail::upperBound(varArray), boolMin)) {
        case SortKind::Bubble:
            BubbleSortVariantArray(varArray, boolDesc, key);
            break;
        case SortKind::Shell:
            ShellSortVariantArray(varArray, boolDesc, key);
            break;
        case SortKind::Quick:
            QuickSortVariantArray(varArray, 0, detail::upperBound(varArray), boolDesc, key);
            break;
    }
}

}  // namespace library
