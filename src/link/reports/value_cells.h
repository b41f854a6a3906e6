#pragma once
#include <array>
#include <atomic>
#include <cstdint>

namespace tarvo {

// The link's value cells: 30 meter cells, then the three parameter tables of
// 2040 ("para"), 60 ("syspara") and 16 ("dpara") cells. Each cell is 16 bits,
// read and written whole without a lock. A parameter cell of 32768 or more is
// not known; 65535 is "not yet known" after a login. Indexes outside the
// tables read as 65535 and are never written.
class ValueCells {
public:
    static constexpr int kMeterCount = 30;
    static constexpr int kTableCount = 3;
    static constexpr std::array<int, kTableCount> kTableSizes = {2040, 60, 16};
    static constexpr uint16_t kUnknown = 65535;
    static constexpr uint16_t kFirstUnknown = 32768;

    ValueCells() { setAllUnknown(); }

    static constexpr int tableSize(int table) {
        return table >= 0 && table < kTableCount ? kTableSizes[static_cast<size_t>(table)] : 0;
    }
    static constexpr bool inTable(int table, int index) { return index >= 0 && index < tableSize(table); }
    static constexpr bool isKnown(uint16_t cell) { return cell < kFirstUnknown; }

    uint16_t meter(int i) const;
    void setMeter(int i, uint16_t reading);
    uint16_t value(int table, int index) const;
    void setValue(int table, int index, uint16_t value);
    // Every meter and parameter cell to 65535.
    void setAllUnknown();

private:
    static constexpr int kCellCount = kMeterCount + 2040 + 60 + 16;
    static int tableStart(int table);

    std::array<std::atomic<uint16_t>, kCellCount> cells_;
};

} // namespace tarvo
