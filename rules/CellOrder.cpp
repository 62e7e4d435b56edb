/*
 * Hands out an order for visiting the 100 cells: a copy of one of two constant tables, or the
 * numbers shuffled with the caller's random source.
 */
#include "rules/CellOrder.h"

#include <utility>

namespace {

// From the outside in, the four sides of each ring interleaved.
constexpr CellOrder Rings = {0,  9,  99, 90, 1,  19, 98, 80, 2,  29, 97, 70, 3,  39, 96, 60, 4,  49, 95, 50,
                             5,  59, 94, 40, 6,  69, 93, 30, 7,  79, 92, 20, 8,  89, 91, 10, 18, 88, 81, 11,
                             28, 87, 71, 12, 38, 86, 61, 13, 48, 85, 51, 14, 58, 84, 41, 15, 68, 83, 31, 16,
                             78, 82, 21, 17, 77, 72, 22, 27, 76, 62, 23, 37, 75, 52, 24, 47, 74, 42, 25, 57,
                             73, 32, 26, 67, 63, 33, 36, 66, 53, 34, 46, 65, 43, 35, 56, 64, 44, 45, 55, 54};

// Back and forth over the anti-diagonals.
constexpr CellOrder ZigZag = {0,  10, 1,  2,  11, 20, 30, 21, 12, 3,  4,  13, 22, 31, 40, 50, 41, 32, 23, 14,
                              5,  6,  15, 24, 33, 42, 51, 60, 70, 61, 52, 43, 34, 25, 16, 7,  8,  17, 26, 35,
                              44, 53, 62, 71, 80, 90, 81, 72, 63, 54, 45, 36, 27, 18, 9,  19, 28, 37, 46, 55,
                              64, 73, 82, 91, 92, 83, 74, 65, 56, 47, 38, 29, 39, 48, 57, 66, 75, 84, 93, 94,
                              85, 76, 67, 58, 49, 59, 68, 77, 86, 95, 96, 87, 78, 69, 79, 88, 97, 98, 89, 99};

} // namespace

// The two table orders draw nothing from nextRandom, so asking for them leaves the caller's random
// sequence where it was.
CellOrder makeCellOrder(const int type, const std::function<int32_t()>& nextRandom) {
    if (type == RingsInward)
        return Rings;
    if (type == ZigZagDiagonal)
        return ZigZag;
    CellOrder order{};
    for (int i = 0; i < 100; ++i)
        order[i] = static_cast<uint8_t>(i);
    // Swapping only moves entries, so 0 to 99 stay present exactly once each. The cast to unsigned
    // keeps a negative draw inside the array: -1 becomes 4294967295, and modulo 100 gives index
    // 95.
    for (int i = 0; i < 100; ++i)
        std::swap(order[i], order[static_cast<uint32_t>(nextRandom()) % 100]);
    return order;
}
