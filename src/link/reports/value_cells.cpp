/*
 * Lays the meters and parameter tables end to end in one array of atomics. Relaxed access keeps
 * each cell whole but orders nothing between cells, so a reader can see a new value beside an
 * older one.
 */
#include "link/reports/value_cells.h"

namespace tarvo {

int ValueCells::tableStart(int table) {
    // Table 0 starts at 30, table 1 at 2070 and table 2 at 2130.
    int start = kMeterCount;
    for (int t = 0; t < table; ++t) start += kTableSizes[static_cast<size_t>(t)];
    return start;
}

uint16_t ValueCells::meter(int i) const {
    if (i < 0 || i >= kMeterCount) return kUnknown;
    return cells_[static_cast<size_t>(i)].load(std::memory_order_relaxed);
}

void ValueCells::setMeter(int i, uint16_t reading) {
    if (i >= 0 && i < kMeterCount) cells_[static_cast<size_t>(i)].store(reading, std::memory_order_relaxed);
}

uint16_t ValueCells::value(int table, int index) const {
    // Without this check index 2040 of table 0 would read the first cell of table 1.
    if (!inTable(table, index)) return kUnknown;
    return cells_[static_cast<size_t>(tableStart(table) + index)].load(std::memory_order_relaxed);
}

void ValueCells::setValue(int table, int index, uint16_t value) {
    if (inTable(table, index))
        cells_[static_cast<size_t>(tableStart(table) + index)].store(value, std::memory_order_relaxed);
}

void ValueCells::setAllUnknown() {
    for (auto& cell : cells_) cell.store(kUnknown, std::memory_order_relaxed);
}

} // namespace tarvo
