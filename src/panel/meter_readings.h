#pragma once
#include <array>

#include "tables/control_ids.h"

namespace tarvo {

class Panel;

// Which reading of the unit's meter report each meter widget shows.
struct MeterWidgetReading {
    int controlId;
    int reading;
};

inline constexpr std::array<MeterWidgetReading, 20> kMeterWidgetReadings{{
    {control_id::InputMeterLeft, 0},    {control_id::InputMeterRight, 1},
    {control_id::OutputMeterLeft, 2},   {control_id::OutputMeterRight, 3},
    {control_id::GainMeterWideband, 4}, {control_id::GainMeterLow, 5},
    {control_id::GainMeterHigh, 6},     {control_id::BandMeterSuperLow, 7},
    {control_id::BandMeterLow, 8},      {control_id::BandMeterMid, 9},
    {control_id::BandMeterHigh, 10},    {control_id::BandMeterSuperHigh, 11},
    {control_id::BandMeterClip, 12},    {control_id::LowBandAgcMeter, 5},
    {control_id::HighBandAgcMeter, 6},  {control_id::SuperLowLimiterMeter, 7},
    {control_id::LowLimiterMeter, 8},   {control_id::MidLimiterMeter, 9},
    {control_id::HighLimiterMeter, 10}, {control_id::SuperHighLimiterMeter, 11},
}};

// Every meter widget of the panel gets its reading from the panel's link;
// without a connection (a reading of -1) the meters keep what they show.
void showMeterReadings(Panel& panel);

} // namespace tarvo
