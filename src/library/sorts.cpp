#include "library/sorts.h"

namespace library {

SortKind ASortChoice(int32_t upperBound, bool boolMin) {
    if (boolMin && upperBound <= 10) {
        return SortKind::Bubble;
    }
    if (boolMin && upperBound <= 100) {
        return SortKind::Shell;
    }
    return SortKind::Quick;
}

namespace detail {

namespace {

// Row a goes before row b. Equal keys keep their rows' order, descending
// too, which makes every order strict and the sorts stable.
class Before {
public:
    Before(const RowCompare& compare, bool desc) : compare_(compare), desc_(desc) {}

    bool operator()(int32_t a, int32_t b) const {
        int c = compare_(a, b);
        if (desc_) {
            c = -c;
        }
        return c != 0 ? c < 0 : a < b;
    }

private:
    const RowCompare& compare_;
    bool desc_;
};

// Exchanges the entries i and j when they are out of order (i before j).
bool AEvalSwap(std::vector<int32_t>& order, int32_t i, int32_t j, const Before& before) {
    if (before(order[size_t(j)], order[size_t(i)])) {
        std::swap(order[size_t(i)], order[size_t(j)]);
        return true;
    }
    return false;
}

}  // namespace

void shellSortRows(std::vector<int32_t>& order, int32_t lo, int32_t hi, const RowCompare& compare,
                   bool desc) {
    const Before before(compare, desc);
    for (int32_t gap = (hi - lo + 1) / 2; gap > 0; gap /= 2) {
        const int32_t last = hi - gap;
        // One forward and one backward pass can leave an entry out of place
        // (50 25 44 48 46 3 came out 3 25 44 48 46 50); repeat until clean.
        for (;;) {
            bool swapped = false;
            for (int32_t i = lo; i <= last; ++i) {
                swapped |= AEvalSwap(order, i, i + gap, before);
            }
            if (!swapped) {
                break;
            }
            swapped = false;
            for (int32_t i = last; i >= lo; --i) {
                swapped |= AEvalSwap(order, i, i + gap, before);
            }
            if (!swapped) {
                break;
            }
        }
    }
}

void bubbleSortRows(std::vector<int32_t>& order, int32_t lo, int32_t hi, const RowCompare& compare,
                    bool desc) {
    const Before before(compare, desc);
    for (int32_t i = lo; i < hi; ++i) {
        for (int32_t j = i + 1; j <= hi; ++j) {
            AEvalSwap(order, i, j, before);
        }
    }
}

void quickSortRows(std::vector<int32_t>& order, int32_t lo, int32_t hi, const RowCompare& compare,
                   bool desc) {
    const Before before(compare, desc);
    // The smaller side recurses and the larger one loops, so the depth stays
    // logarithmic whatever the input.
    while (lo < hi) {
        const int32_t pivot = order[size_t(lo + (hi - lo) / 2)];
        int32_t i = lo;
        int32_t j = hi;
        while (i <= j) {
            const int32_t a = order[size_t(i)];
            const int32_t b = order[size_t(j)];
            if (!before(a, pivot) && !before(pivot, b)) {
                std::swap(order[size_t(i)], order[size_t(j)]);
                ++i;
                --j;
            } else {
                if (before(a, pivot)) {
                    ++i;
                }
                if (before(pivot, b)) {
                    --j;
                }
            }
        }
        if (j - lo < hi - i) {
            quickSortRows(order, lo, j, compare, desc);
            lo = i;
        } else {
            quickSortRows(order, i, hi, compare, desc);
            hi = j;
        }
    }
}

}  // namespace detail

}  // namespace library
