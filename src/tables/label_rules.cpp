/*
 * Holds the recipes from which the value-label table is built: literal word lists, number runs in
 * hundredths, and one rule per LabelList that joins them. The helpers words and numbers fill in
 * the simple rules, while OutputLevel and CompositeVolts are written out because they need a
 * second line or overrides. Everything is constant data; the texts are put together later, when
 * the table is first used.
 */
#include "tables/label_rules.h"

namespace tarvo {
namespace {

using L = LabelList;

// Literal lists. Texts are Windows-1252 bytes: "\xB5" is the micro sign.
constexpr const char* kInputSource[] = {"Analog", "AES/EBU"};
// A hex escape takes in every hex digit that follows it. "S" is not one, so the escape ends after
// B5; a letter from A to F there would have to go in a separate literal.
constexpr const char* kEmphasis[] = {"Off", "50\xB5S", "75\xB5S"};
constexpr const char* kInputMode[] = {"Stereo", "Mono L", "Mono R", "Mono L+R", "Swap L/R"};
constexpr const char* kOffTo7[] = {"OFF", "1", "2", "3", "4", "5", "6", "7"};
constexpr const char* kHighPass[] = {"OUT", "20Hz", "30Hz", "40Hz", "50Hz", "60Hz"};
constexpr const char* kEngageBypass[] = {"Engage", "Bypass"};
// As a leading word this takes position 0 of TiltEq, so run number k appears at position k + 1:
// position 1 shows "1" and position 10 shows "10".
constexpr const char* kNone[] = {"None"};
constexpr const char* kLowPass[] = {"4kHz", "6kHz", "10kHz"};
constexpr const char* kPolarity[] = {"Normal", "Invert"};
// Position 0 is "ON" here, the reverse of a check box, where 0 is "No".
constexpr const char* kOnOff[] = {"ON", "OFF"};
constexpr const char* kSeparation[] = {"Stereo", "-3dB", "-6dB", "Mono"};
// Takes position 0 of PilotInjection; position 1 then shows "6.0%" and position 61 "12.0%".
constexpr const char* kOff[] = {"Off"};
constexpr const char* kAutomation[] = {"Enabled", "Disabled"};
constexpr const char* kPortBaud[] = {"9600", "19200", "57600"};
constexpr const char* kRtpSpeed[] = {"FREEZE", "SLOW", "MED", "FAST"};
constexpr const char* kRtpLevel[] = {"-5.0dB", "-10.0dB", "-15.0dB"};

// 1.25 V + k * 8.25 V / 254 would give "5.38V" and "9.44V" here.
constexpr LabelOverride kVoltOverrides[] = {{127, "5.37V"}, {252, "9.43V"}};

// Runs, in hundredths.
constexpr NumberRun kInputGain{.first = -1800, .stepNum = 20, .count = 151, .plus = true, .suffix = "dB"};
constexpr NumberRun kMasterDrive{.first = -900, .stepNum = 50, .count = 31, .plus = true, .suffix = "dB"};
constexpr NumberRun kOutputDbu{.first = 0, .stepNum = 10, .count = 221, .suffix = "dBu"};
// Paired position by position with kOutputDbu, so the counts must stay equal for each position to
// get both lines. Position 0 reads "0.0dBu" over "-22.0dBFS", position 220 "22.0dBu" over
// "0.0dBFS".
constexpr NumberRun kOutputDbfs{.first = -2200, .stepNum = 10, .count = 221, .suffix = "dBFS"};
constexpr NumberRun kAsymMod{.first = 10000, .stepNum = 100, .count = 51, .minDecimals = 0, .suffix = "%"};
constexpr NumberRun kTiltEq{.first = 100, .stepNum = 100, .count = 10, .minDecimals = 0};
constexpr NumberRun kTiltFreq{.first = 500, .stepNum = 500, .count = 11, .minDecimals = 0, .suffix = "Hz"};
// Quarter steps use both decimals only where needed: "0.0dB", "+0.25dB", "+0.5dB", up to "+9.0dB"
// at position 36.
constexpr NumberRun kPowerLimiter{.first = 0, .stepNum = 25, .count = 37, .plus = true, .suffix = "dB"};
constexpr NumberRun kScaLevel{.first = -2000, .stepNum = 100, .count = 21, .suffix = "dB"};
// The step is a fraction, 825/254 hundredths, so that 254 steps span exactly 8.25 V: position 0 is
// "1.25V", position 1 rounds to "1.28V" and position 254 is "9.50V".
constexpr NumberRun kVolts{.first = 125, .stepNum = 825, .stepDen = 254, .count = 255, .minDecimals = 2, .suffix = "V"};
constexpr NumberRun kPilotInjection{.first = 600, .stepNum = 10, .count = 61, .suffix = "%"};
constexpr NumberRun kPilotPhase{.first = -3200, .stepNum = 200, .count = 33, .suffix = "deg"};
constexpr NumberRun kAgcDrive{.first = -1200, .stepNum = 100, .count = 19, .plus = true, .suffix = "dB"};
constexpr NumberRun kHalves{.first = 0, .stepNum = 50, .count = 15, .minDecimals = 0};
constexpr NumberRun kDriveSixDb{.first = -600, .stepNum = 50, .count = 25, .plus = true, .suffix = "dB"};
constexpr NumberRun kEnhancerBoost{.first = 0, .stepNum = 50, .count = 25, .suffix = "dB"};
constexpr NumberRun kZeroTo16{.first = 0, .stepNum = 100, .count = 17, .minDecimals = 0};
constexpr NumberRun kHfEq{.first = 0, .stepNum = 200, .count = 10, .minDecimals = 0};
// The run goes downward: position 0 is "6.0dB", position 12 "0.0dB" and position 32 "-10.0dB".
constexpr NumberRun kLimitThreshold{.first = 600, .stepNum = -50, .count = 33, .suffix = "dB"};
constexpr NumberRun kMixTenthDb{.first = -600, .stepNum = 10, .count = 121, .plus = true, .suffix = "dB"};
constexpr NumberRun kCompositeDrive{.first = 0, .stepNum = 10, .count = 41, .plus = true, .suffix = "dB"};

// The empty runs have count 0, so such a list ends after its words.
constexpr LabelListRule words(L list, std::span<const char* const> w) { return {list, w, {}, {}, {}}; }

constexpr LabelListRule numbers(L list, NumberRun run, std::span<const char* const> lead = {}) {
    return {list, lead, run, {}, {}};
}

} // namespace

// Each list needs exactly one rule. A rule left out would leave a zeroed last row, which reads as
// InputGain with no labels and would replace that list's real start and count.
constexpr std::array<LabelListRule, kLabelListCount> kLabelListRules{{
    numbers(L::InputGain, kInputGain),
    numbers(L::MasterDrive, kMasterDrive),
    {L::OutputLevel, {}, kOutputDbu, kOutputDbfs, {}},
    words(L::InputSource, kInputSource),
    words(L::Emphasis, kEmphasis),
    words(L::InputMode, kInputMode),
    words(L::OffTo7, kOffTo7),
    words(L::HighPass, kHighPass),
    words(L::EngageBypass, kEngageBypass),
    numbers(L::AsymMod, kAsymMod),
    numbers(L::TiltEq, kTiltEq, kNone),
    numbers(L::TiltFreq, kTiltFreq),
    words(L::LowPass, kLowPass),
    words(L::Polarity, kPolarity),
    words(L::OnOff, kOnOff),
    numbers(L::PowerLimiter, kPowerLimiter),
    numbers(L::ScaLevel, kScaLevel),
    {L::CompositeVolts, {}, kVolts, {}, kVoltOverrides},
    words(L::Separation, kSeparation),
    numbers(L::PilotInjection, kPilotInjection, kOff),
    numbers(L::PilotPhase, kPilotPhase),
    words(L::Automation, kAutomation),
    words(L::PortBaud, kPortBaud),
    numbers(L::AgcDrive, kAgcDrive),
    numbers(L::Halves, kHalves),
    words(L::RtpSpeed, kRtpSpeed),
    words(L::RtpLevel, kRtpLevel),
    numbers(L::DriveSixDb, kDriveSixDb),
    numbers(L::EnhancerBoost, kEnhancerBoost),
    numbers(L::ZeroTo16, kZeroTo16),
    numbers(L::HfEq, kHfEq),
    numbers(L::LimitThreshold, kLimitThreshold),
    numbers(L::MixTenthDb, kMixTenthDb),
    numbers(L::CompositeDrive, kCompositeDrive),
}};

} // namespace tarvo
