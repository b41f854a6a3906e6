/*
 * Converts between a control's position and the unit's value by a shift or a mirror, chosen by the
 * control's row in ValueMap. Values are not clamped, so out-of-range input gives out-of-range
 * output.
 */
#include "tables/value_map.h"

namespace tarvo {

// In table order; the lookup takes the first row of an id.
constexpr std::array<ValueMapRow, kValueMapCount> ValueMap{{
    {418, 4, 1},    {433, 2, 1},    {434, 31, 1},   {435, 83, 47},  {1662, 19, 1},   {1664, 3, 17},  {1665, 2, 16},
    {1746, 25, 1},  {1761, 25, 1},  {1748, 2, 16},  {1749, 1, 15},  {1763, 5, 19},   {1764, 3, 17},  {1781, 25, 1},
    {1782, 25, 1},  {1801, 25, 1},  {1821, 25, 1},  {1841, 25, 1},  {1861, 25, 1},   {1901, 25, 1},  {1803, 5, 19},
    {1805, 20, 52}, {1823, 8, 22},  {1824, 3, 17},  {1825, 20, 52}, {1843, 13, 27},  {1844, 5, 19},  {1845, 30, 62},
    {1863, 14, 28}, {1864, 8, 22},  {1865, 30, 62}, {1903, 16, 30}, {1904, 10, 24},  {1905, 30, 62}, {1921, 121, 1},
    {1922, 121, 1}, {1923, 121, 1}, {1924, 121, 1}, {1926, 121, 1}, {1941, 131, 11}, {1961, 61, 21}, {1927, 24, 56},
}};

int32_t mapValue(int32_t controlId, int32_t value, int32_t direction) {
    if (direction != 1 && direction != 2) return value;
    for (const ValueMapRow& row : ValueMap) {
        if (row.controlId != controlId) continue;
        if (row.a == 1) return value;
        // Here b only decides the direction. Control 1664 (3, 17) shifts by 2: position 0 is unit
        // value 2, position 14 is 16.
        if (row.a <= row.b) return direction == 2 ? value + row.a - 1 : value - row.a + 1;
        // Control 435 (83, 47) gives 82 - value: position 36 is 46, and 46 maps back to 36.
        return row.a - 1 - value; // reversed: the same in both directions
    }
    return value;
}

} // namespace tarvo
