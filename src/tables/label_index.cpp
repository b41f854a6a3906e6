/*
 * Finds the value labels of a control. Each lookup scans LabelIndex for the control id, takes the
 * LabelList named there and returns a view into the label table, which is built once on first use,
 * so no strings are copied. valueLabelOf builds on this to pick the single text for a record's
 * position, with null standing for no label.
 */
#include "tables/label_index.h"

#include "tables/control_table.h"
#include "tables/value_label_table.h"

namespace tarvo {

using L = LabelList;

// clang-format off
constexpr std::array<LabelIndexEntry, kLabelIndexCount> LabelIndex{{
    // input page
    {403, L::InputGain},       {404, L::InputGain},       {434, L::MasterDrive},
    {401, L::InputSource},     {412, L::Emphasis},        {425, L::InputMode},
    {437, L::OffTo7},          {429, L::HighPass},
    // output page
    {405, L::OutputLevel},     {406, L::OutputLevel},     {411, L::Emphasis},
    {435, L::PowerLimiter},    {433, L::OnOff},           {438, L::AsymMod},
    {427, L::TiltEq},          {428, L::TiltFreq},        {431, L::LowPass},
    {439, L::Polarity},
    // encoding page
    {408, L::CompositeVolts},  {421, L::CompositeVolts},  {407, L::ScaLevel},
    {409, L::PilotInjection},  {410, L::PilotPhase},      {418, L::Separation},
    // schedule and system pages
    {420, L::Automation},      {424, L::PortBaud},
    // wideband AGC
    {436, L::EngageBypass},    {1662, L::AgcDrive},       {1664, L::Halves},
    {1665, L::Halves},         {1667, L::OffTo7},         {1675, L::OffTo7},
    {1670, L::RtpSpeed},       {1669, L::RtpLevel},
    // AGC crossover and mixer
    {1746, L::DriveSixDb},     {1761, L::DriveSixDb},     {1781, L::DriveSixDb},
    {1782, L::DriveSixDb},
    // low and high band AGC
    {1748, L::Halves},         {1749, L::Halves},         {1751, L::OffTo7},
    {1757, L::OffTo7},         {1754, L::RtpSpeed},       {1753, L::RtpLevel},
    {1763, L::Halves},         {1764, L::Halves},         {1766, L::OffTo7},
    {1772, L::OffTo7},         {1769, L::RtpSpeed},       {1768, L::RtpLevel},
    // enhancers
    {1791, L::EnhancerBoost},  {1792, L::EnhancerBoost},  {1793, L::EnhancerBoost},
    {1684, L::ZeroTo16},
    // limiter crossover
    {1801, L::DriveSixDb},     {1821, L::DriveSixDb},     {1841, L::DriveSixDb},
    {1861, L::DriveSixDb},     {1901, L::DriveSixDb},     {1354, L::HfEq},
    // the five limiters
    {1803, L::Halves},         {1804, L::Halves},         {1811, L::OffTo7},
    {1805, L::LimitThreshold}, {1823, L::Halves},         {1824, L::Halves},
    {1831, L::OffTo7},         {1825, L::LimitThreshold}, {1843, L::Halves},
    {1844, L::Halves},         {1851, L::OffTo7},         {1845, L::LimitThreshold},
    {1863, L::Halves},         {1864, L::Halves},         {1871, L::OffTo7},
    {1865, L::LimitThreshold}, {1903, L::Halves},         {1904, L::Halves},
    {1911, L::OffTo7},         {1905, L::LimitThreshold},
    // limiter mixer and clippers
    {1921, L::MixTenthDb},     {1922, L::MixTenthDb},     {1923, L::MixTenthDb},
    {1924, L::MixTenthDb},     {1926, L::MixTenthDb},     {1927, L::LimitThreshold},
    {1941, L::MixTenthDb},     {1943, L::ZeroTo16},       {1961, L::CompositeDrive},
}};
// clang-format on

std::span<const std::string> labelsOf(int32_t controlId) {
    // The first row with the id wins, so a second row for the same id would have no effect.
    // Control 1664 gives Halves, the fifteen labels "0" to "7".
    for (const LabelIndexEntry& e : LabelIndex) {
        if (e.controlId == controlId) return labelList(e.list);
    }
    return {};
}

std::span<const char* const> labelTextsOf(int32_t controlId) {
    for (const LabelIndexEntry& e : LabelIndex) {
        if (e.controlId == controlId) return labelListTexts(e.list);
    }
    return {};
}

const char* valueLabelOf(const ControlRecord& record, int32_t position) {
    // A check box is settled before the index is searched, so it needs no row there. Position 2
    // gives null instead of reading past the two texts.
    if (record.is(WidgetType::CheckBox)) return position == 0 || position == 1 ? kCheckBoxLabels[position] : nullptr;
    if (!record.is(WidgetType::Knob) && !record.is(WidgetType::Selector)) return nullptr;
    const auto labels = labelsOf(record.controlId);
    // Lists are shared, so the record's own count can end before the list does: 437 shows four of
    // the eight OffTo7 labels, and position 5 gives null. The size test also stops a record whose
    // count exceeds its list. Negative positions must be refused before the cast to size_t, which
    // would make them huge.
    if (labels.empty() || position < 0 || position >= labelCountOf(record) ||
        static_cast<size_t>(position) >= labels.size())
        return nullptr;
    // The pointer outlives this call because the string belongs to the table, not to a local copy.
    return labels[static_cast<size_t>(position)].c_str();
}

const char* valueLabelOf(const ControlTable& table, int recordIndex, int32_t position) {
    if (recordIndex < 0 || recordIndex >= table.size()) return nullptr;
    return valueLabelOf(table.record(recordIndex), position);
}

} // namespace tarvo
