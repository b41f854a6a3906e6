#pragma once

namespace tarvo::gateway {

// When the gateway raises its own alarms for a unit (config keys in brackets).
struct AlarmThresholds {
    double linkDownSeconds = 60;   // alarm_link_down_seconds
    double silenceDb = -60;        // alarm_silence_db: output below this ...
    double silenceSeconds = 30;    // alarm_silence_seconds: ... for this long
    double clipDb = -0.5;          // alarm_clip_db: input at or above this
    double clockOffsetSeconds = 5; // alarm_clock_offset_seconds

    bool operator==(const AlarmThresholds&) const = default;
};

} // namespace tarvo::gateway
