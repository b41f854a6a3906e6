#pragma once
// The unit's parameters that the front panel shows: where each lives (table and
// index), how many positions its control has, how a position becomes the unit's
// number, and the position the unit starts with.
#include <optional>
#include <vector>

namespace tarvo::sim {

inline constexpr int kProcessingTable = 0; // "para"
inline constexpr int kSystemTable = 1;     // "syspara"
inline constexpr int kDisplayTable = 2;    // "dpara"
inline constexpr int kTableSizes[3] = {2040, 60, 16};

// Unit values that a value report can carry (10 bits).
inline constexpr int kMaxReportedValue = 1023;

struct ParamInfo {
    int table;
    int index;
    int maxPosition; // positions run 0..maxPosition
    int mapA, mapB;  // 0,0: the position is the value; else value at position 0 is mapA-1, at the end mapB-1
    int defaultPosition;
    bool inPreset; // one of the processing parameters a preset holds

    int valueAt(int position) const;
    int positionOf(int value) const;
    int lowestValue() const;
    int highestValue() const;
};

const std::vector<ParamInfo>& paramCatalog();
std::optional<ParamInfo> findParam(int table, int index);

// The system parameter that holds the serial port speed (0 9600, 1 19200, 2 57600).
inline constexpr int kBaudParamIndex = 24;
// The system parameter that switches the schedule automation (0 enabled, 1 disabled).
inline constexpr int kScheduleParamIndex = 20;
int baudOfSetting(int value); // 0 for an unknown setting
int settingOfBaud(int baud);  // -1 for an unsupported speed

} // namespace tarvo::sim
