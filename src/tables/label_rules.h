#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace tarvo {

// The value-label lists of the panel. Several controls share a list; a
// control may show only the first part of a longer one.
enum class LabelList : int32_t {
    InputGain,      // 403, 404
    MasterDrive,    // 434
    OutputLevel,    // 405, 406 (two lines each)
    InputSource,    // 401
    Emphasis,       // 412, 411
    InputMode,      // 425
    OffTo7,         // 437 (first 4), the make-up gain, gate and hold thresholds
    HighPass,       // 429
    EngageBypass,   // 436
    AsymMod,        // 438
    TiltEq,         // 427
    TiltFreq,       // 428
    LowPass,        // 431
    Polarity,       // 439
    OnOff,          // 433
    PowerLimiter,   // 435
    ScaLevel,       // 407
    CompositeVolts, // 408, 421
    Separation,     // 418
    PilotInjection, // 409
    PilotPhase,     // 410
    Automation,     // 420
    PortBaud,       // 424
    AgcDrive,       // 1662
    Halves,         // attack and release times
    RtpSpeed,       // 1670, 1754, 1769
    RtpLevel,       // 1669, 1753, 1768
    DriveSixDb,     // band drives and AGC mix levels, in 0.5 dB
    EnhancerBoost,  // 1791, 1792, 1793
    ZeroTo16,       // 1684; 1943 uses "0" to "7"
    HfEq,           // 1354
    LimitThreshold, // limit thresholds and the bass clip threshold
    MixTenthDb,     // limiter mix levels and the clipper drive
    CompositeDrive, // 1961
};
inline constexpr int kLabelListCount = static_cast<int>(LabelList::CompositeDrive) + 1;

// count numbers, in hundredths: position k is first + k * stepNum / stepDen,
// rounded to the nearest hundredth (halves away from zero). Each is written
// with two decimals, trailing zeros dropped down to minDecimals; "+" goes
// before positive values when plus is set, never before zero.
struct NumberRun {
    int32_t first = 0;
    int32_t stepNum = 0;
    int32_t stepDen = 1;
    int32_t count = 0; // 0: no run
    int32_t minDecimals = 1;
    bool plus = false;
    const char* suffix = "";
};

// A label that a position shows instead of the one its run gives.
struct LabelOverride {
    int32_t position;
    const char* text;
};

// How one list is made: its literal words first, then its run of numbers;
// with a second run, each run label gets a second line ("\r\n" between).
struct LabelListRule {
    LabelList list;
    std::span<const char* const> words;
    NumberRun run;
    NumberRun secondLine;
    std::span<const LabelOverride> overrides;
};

extern const std::array<LabelListRule, kLabelListCount> kLabelListRules;

} // namespace tarvo
