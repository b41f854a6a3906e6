/*
 * Describes the controls the unit has and converts between a control's position and the number the
 * unit stores for it. buildCatalog lists the controls through proc and sys, which turn a control
 * id into a table and index. paramCatalog builds that list once and shares it, and findParam
 * searches it. A ParamInfo then does the conversion both ways from its own fields. The two baud
 * functions at the end translate the setting of the serial speed parameter and touch no catalog
 * data.
 */
#include "sim/param_catalog.h"

#include <algorithm>

namespace tarvo::sim {

// Positions outside 0..maxPosition are pulled to the nearest end first. The map is stored one too
// high, so 0 can mean no map; a falling map has mapA above mapB. With 3,17 position 6 gives 6 + 3
// - 1 = 8; with 83,47 position 12 gives 83 - 1 - 12 = 70.
int ParamInfo::valueAt(int position) const {
    position = std::clamp(position, 0, maxPosition);
    if (mapA <= 1) return position;
    if (mapA <= mapB) return position + mapA - 1;
    return mapA - 1 - position;
}

// Undoes valueAt: with 83,47 the value 70 gives 83 - 1 - 70 = 12. A value beyond the range lands
// on an end position, so converting back may give a different value.
int ParamInfo::positionOf(int value) const {
    int position = value;
    if (mapA > 1) position = mapA <= mapB ? value - mapA + 1 : mapA - 1 - value;
    return std::clamp(position, 0, maxPosition);
}

// Both ends are compared because a falling map has its lowest value at maxPosition.
int ParamInfo::lowestValue() const { return std::min(valueAt(0), valueAt(maxPosition)); }
int ParamInfo::highestValue() const { return std::max(valueAt(0), valueAt(maxPosition)); }

namespace {

// The index is the control id less 1000, so 1662 becomes index 662.
ParamInfo proc(int controlId, int maxPos, int a, int b, int def, bool inPreset = true) {
    return ParamInfo{kProcessingTable, controlId - 1000, maxPos, a, b, def, inPreset};
}
// System ids start at 400: 424 becomes 24, which is kBaudParamIndex, and 420 becomes 20,
// kScheduleParamIndex. These entries are not part of a preset.
ParamInfo sys(int controlId, int maxPos, int a, int b, int def) {
    return ParamInfo{kSystemTable, controlId - 400, maxPos, a, b, def, false};
}

std::vector<ParamInfo> buildCatalog() {
    // clang-format off
    return {
        // Wide-band AGC
        proc(1662, 18, 19, 1, 12), proc(1664, 14, 3, 17, 6), proc(1665, 14, 2, 16, 8),
        proc(1667, 7, 0, 0, 3), proc(1675, 7, 0, 0, 2), proc(1670, 3, 0, 0, 2), proc(1669, 2, 0, 0, 1),
        // AGC crossover and the two band AGCs
        proc(1746, 24, 25, 1, 12), proc(1761, 24, 25, 1, 12),
        proc(1748, 14, 2, 16, 5), proc(1749, 14, 1, 15, 7), proc(1754, 3, 0, 0, 2), proc(1751, 7, 0, 0, 3),
        proc(1757, 7, 0, 0, 2), proc(1753, 2, 0, 0, 1),
        proc(1763, 14, 5, 19, 4), proc(1764, 14, 3, 17, 6), proc(1769, 3, 0, 0, 2), proc(1766, 7, 0, 0, 3),
        proc(1772, 7, 0, 0, 2), proc(1768, 2, 0, 0, 1),
        // AGC mixer, enhancers
        proc(1781, 24, 25, 1, 12), proc(1782, 24, 25, 1, 12),
        proc(1791, 24, 0, 0, 6), proc(1793, 24, 0, 0, 4), proc(1792, 24, 0, 0, 5), proc(1684, 16, 0, 0, 6),
        // Limiter crossover drives and HF equaliser
        proc(1801, 24, 25, 1, 12), proc(1821, 24, 25, 1, 12), proc(1841, 24, 25, 1, 12),
        proc(1861, 24, 25, 1, 12), proc(1901, 24, 25, 1, 12), proc(1354, 9, 0, 0, 2, false),
        // Five limiter bands: attack, release, hold threshold, limit threshold
        proc(1803, 14, 5, 19, 6), proc(1804, 14, 0, 0, 8), proc(1811, 7, 0, 0, 3), proc(1805, 32, 20, 52, 16),
        proc(1823, 14, 8, 22, 6), proc(1824, 14, 3, 17, 8), proc(1831, 7, 0, 0, 3), proc(1825, 32, 20, 52, 16),
        proc(1843, 14, 13, 27, 5), proc(1844, 14, 5, 19, 7), proc(1851, 7, 0, 0, 3), proc(1845, 32, 30, 62, 16),
        proc(1863, 14, 14, 28, 4), proc(1864, 14, 8, 22, 6), proc(1871, 7, 0, 0, 3), proc(1865, 32, 30, 62, 16),
        proc(1903, 14, 16, 30, 3), proc(1904, 14, 10, 24, 5), proc(1911, 7, 0, 0, 3), proc(1905, 32, 30, 62, 16),
        // Limiter mixer and clippers
        proc(1921, 120, 121, 1, 60), proc(1922, 120, 121, 1, 60), proc(1923, 120, 121, 1, 60),
        proc(1924, 120, 121, 1, 60), proc(1926, 120, 121, 1, 60),
        proc(1941, 120, 131, 11, 60), proc(1961, 40, 61, 21, 10), proc(1927, 32, 24, 56, 12),
        proc(1943, 7, 0, 0, 3),
        // Input, output, encoder and system
        sys(403, 150, 0, 0, 90), sys(404, 150, 0, 0, 90), sys(434, 30, 31, 1, 18), sys(401, 1, 0, 0, 0),
        sys(412, 2, 0, 0, 2), sys(437, 3, 0, 0, 0), sys(429, 5, 0, 0, 1), sys(425, 4, 0, 0, 0),
        sys(422, 1, 0, 0, 0), sys(405, 220, 0, 0, 200), sys(406, 220, 0, 0, 200), sys(411, 2, 0, 0, 2),
        sys(408, 254, 0, 0, 127), sys(421, 254, 0, 0, 127), sys(407, 20, 0, 0, 10), sys(409, 61, 0, 0, 31),
        sys(410, 32, 0, 0, 16), sys(418, 3, 4, 1, 0), sys(433, 1, 2, 1, 1), sys(435, 36, 83, 47, 12),
        sys(438, 50, 0, 0, 0), sys(427, 10, 0, 0, 0), sys(428, 10, 0, 0, 4), sys(431, 2, 0, 0, 2),
        sys(439, 1, 0, 0, 0), sys(424, 2, 0, 0, 0), sys(420, 1, 0, 0, 0), sys(436, 1, 0, 0, 0),
        sys(417, 32, 0, 0, 20),
    };
    // clang-format on
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<ParamInfo>& paramCatalog() {
    static const std::vector<ParamInfo> catalog = buildCatalog();
    return catalog;
}

std::optional<ParamInfo> findParam(int table, int index) {
    for (const ParamInfo& p : paramCatalog())
        if (p.table == table && p.index == index) return p;
    // An index can lie inside its table and still have no entry here, so callers must handle the
    // empty result.
    return std::nullopt;
}

int baudOfSetting(int value) {
    switch (value) {
    case 0: return 9600;
    case 1: return 19200;
    case 2: return 57600;
    default: return 0;
    }
}

// The reverse of baudOfSetting; a speed added to one must be added to both. parseOptions relies on
// the negative result to refuse a speed.
int settingOfBaud(int baud) {
    switch (baud) {
    case 9600: return 0;
    case 19200: return 1;
    case 57600: return 2;
    default: return -1;
    }
}

} // namespace tarvo::sim
