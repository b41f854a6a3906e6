#pragma once
#include <array>
#include <cstdint>

#include "tables/table_counts.h"

namespace tarvo {

// The processing parameters that make up a preset, by control id, in the
// order preset files and printing use.
inline constexpr std::array<int32_t, kPresetParamCount> PresetParameterList{
    1662, 1664, 1665, 1667, 1675, 1670, 1669, 1746, 1761, 1748, 1749, 1754, 1751, 1757, 1753, 1763,
    1764, 1769, 1766, 1772, 1768, 1781, 1782, 1791, 1793, 1792, 1684, 1801, 1821, 1841, 1861, 1901,
    1803, 1804, 1811, 1805, 1823, 1824, 1831, 1825, 1843, 1844, 1851, 1845, 1863, 1864, 1871, 1865,
    1903, 1904, 1911, 1905, 1921, 1922, 1923, 1924, 1926, 1941, 1961, 1927, 1943,
};

// The parameters of the system settings, by control id, in the order system
// files and printing use.
inline constexpr std::array<int32_t, kSystemParamCount> SystemParameterList{
    403, 404, 434, 401, 412, 437, 429, 425, 422, 405, 406, 411, 408, 421, 407, 409, 410, 418, 433, 435, 424, 420, 436,
};

} // namespace tarvo
