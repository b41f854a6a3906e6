#include "tables/control_records.h"

namespace tarvo {
namespace {

using W = WidgetType;
using R = RecordText;

constexpr ControlRecord rec(int32_t pageId, WidgetType type, int32_t controlId, int32_t x, int32_t y,
                            RecordText text, int32_t arg1, int32_t arg2, int32_t arg3)
{
    return ControlRecord{pageId, static_cast<int32_t>(type), controlId, x, y, text, arg1, arg2, arg3};
}

} // namespace

// Each line is one segment, from its first point to its second.
constexpr std::array<LinePoint, kProcessFlowPointCount> kProcessFlowPoints{{
    {3, 108}, {52, 108},       // 1
    {55, 83}, {111, 83},       // 2
    {55, 134}, {111, 134},     // 3
    {111, 82}, {111, 135},     // 4
    {55, 82}, {55, 135},       // 5
    {111, 108}, {315, 108},    // 6
    {204, 60}, {265, 60},      // 7
    {207, 83}, {262, 83},      // 8
    {208, 134}, {262, 134},    // 9
    {205, 158}, {265, 158},    // 10
    {204, 59}, {204, 159},     // 11
    {207, 82}, {207, 135},     // 12
    {265, 59}, {265, 159},     // 13
    {262, 82}, {262, 135},     // 14
}};

constexpr std::array<ControlRecord, kControlCount> kControlRecords{{
    // page 0
    rec(0, W::MenuButton, 609, 3, 206, R::none(), 4195, 4197, 4196),
    rec(0, W::VolumeControl, 417, 195, 211, R::none(), 0, 32, 0),
    // page 609
    rec(609, W::MenuButton, 605, 56, 92, R::none(), 4182, 201, 4183),
    rec(609, W::MenuButton, 606, 169, 92, R::none(), 4185, 4207, 4186),
    rec(609, W::MenuButton, 604, 189, 116, R::none(), 4179, 4206, 4180),
    rec(609, W::MenuButton, 607, 169, 140, R::none(), 4201, 4209, 4202),
    rec(609, W::MenuButton, 608, 110, 164, R::none(), 4188, 202, 4189),
    rec(609, W::MenuButton, 603, 56, 140, R::none(), 4198, 4205, 4199),
    rec(609, W::MenuButton, 602, 36, 116, R::none(), 4173, 4208, 4174),
    // page 601
    rec(601, W::BarMeter, 450, 79, 11, R::none(), 63, 0, 1),
    rec(601, W::BarMeter, 451, 79, 24, R::none(), 63, 0, 1),
    rec(601, W::BarMeter, 452, 79, 55, R::none(), 63, 0, 0),
    rec(601, W::BarMeter, 453, 79, 68, R::none(), 63, 0, 0),
    rec(601, W::GainMeter, 454, 37, 109, R::none(), 63, 0, 0),
    rec(601, W::GainMeter, 455, 60, 109, R::none(), 63, 0, 0),
    rec(601, W::GainMeter, 456, 83, 109, R::none(), 63, 0, 0),
    rec(601, W::BandMeter, 460, 147, 109, R::none(), 63, 0, 0),
    rec(601, W::BandMeter, 461, 171, 109, R::none(), 63, 0, 0),
    rec(601, W::BandMeter, 462, 195, 109, R::none(), 63, 0, 0),
    rec(601, W::BandMeter, 463, 219, 109, R::none(), 63, 0, 0),
    rec(601, W::BandMeter, 464, 243, 109, R::none(), 63, 0, 0),
    rec(601, W::BandMeter, 466, 299, 109, R::value(1), 63, 0, 0),
    // page 602
    rec(602, W::PageTitle, 0, 0, 0, R::text("Process"), 0, 0, 0),
    rec(602, W::LineSet, 0, 0, 0, R::pointList(kProcessFlowPoints.data()), 28, 2, 0xFFFF9F),
    rec(602, W::Button, 630, 10, 100, R::text("WB"), 195, 196, 1),
    rec(602, W::Button, 631, 40, 100, R::text("XO"), 195, 196, 1),
    rec(602, W::Button, 633, 70, 75, R::text("L"), 195, 196, 1),
    rec(602, W::Button, 636, 70, 125, R::text("H"), 195, 196, 1),
    rec(602, W::Label, 0, 53, 143, R::text("AGC"), 0, 0, 0),
    rec(602, W::Button, 637, 100, 100, R::text("Mix"), 195, 196, 1),
    rec(602, W::Button, 638, 135, 100, R::text("Enhance"), 193, 194, 1),
    rec(602, W::Button, 639, 195, 100, R::text("XO"), 195, 196, 1),
    rec(602, W::Button, 640, 225, 50, R::text("SL"), 195, 196, 1),
    rec(602, W::Button, 641, 225, 75, R::text("L"), 195, 196, 1),
    rec(602, W::Button, 642, 225, 100, R::text("M"), 195, 196, 1),
    rec(602, W::Button, 644, 225, 125, R::text("H"), 195, 196, 1),
    rec(602, W::Button, 645, 225, 150, R::text("SH"), 195, 196, 1),
    rec(602, W::Label, 0, 206, 168, R::text("Limit"), 0, 0, 0),
    rec(602, W::Button, 646, 255, 100, R::text("Mix"), 195, 196, 1),
    rec(602, W::Button, 647, 285, 100, R::text("Clip"), 195, 196, 1),
    // page 603
    rec(603, W::PageTitle, 0, 0, 0, R::text("IN"), 0, 0, 0),
    rec(603, W::Frame, 0, 10, 30, R::text("Input Gain"), 202, 62, 1),
    rec(603, W::Knob, 403, 33, 48, R::text("Left"), 150, 1, 0),
    rec(603, W::Knob, 404, 100, 48, R::text("Right"), 150, 1, 0),
    rec(603, W::Knob, 434, 167, 48, R::text("Master Drive"), 30, 1, 0),
    rec(603, W::Selector, 401, 230, 35, R::text("Input Source"), 80, 2, 0),
    rec(603, W::Selector, 412, 10, 110, R::text("Pre-emphasis"), 80, 3, 0),
    rec(603, W::Selector, 437, 100, 110, R::text("Phase Rot."), 50, 4, 0),
    rec(603, W::Selector, 429, 162, 110, R::text("HP Filter"), 50, 6, 0),
    rec(603, W::Selector, 425, 230, 90, R::text("Input Mode"), 80, 5, 0),
    rec(603, W::CheckBox, 422, 230, 165, R::text("Invert Both"), 80, 1, 0),
    // page 607
    rec(607, W::PageTitle, 0, 0, 0, R::text("OUT"), 0, 0, 0),
    rec(607, W::Frame, 0, 7, 40, R::text("Peak Output Level"), 135, 76, 1),
    rec(607, W::Knob, 405, 28, 57, R::text("Left"), 220, 1, 28),
    rec(607, W::Knob, 406, 95, 57, R::text("Right"), 220, 1, 28),
    rec(607, W::Selector, 411, 150, 150, R::text("De-emphasis"), 110, 3, 0),
    rec(607, W::Frame, 742, 7, 133, R::text("ITU BS-412 Multiplex"), 135, 65, 1),
    rec(607, W::Knob, 435, 87, 149, R::text("Power Limiter"), 36, 1, 0),
    rec(607, W::Selector, 433, 12, 155, R::text(""), 42, 2, 0),
    rec(607, W::Knob, 438, 30, 152, R::text("Asym Mod"), 50, 0, 0),
    rec(607, W::Knob, 427, 105, 152, R::text("Tilt EQ"), 10, 0, 0),
    rec(607, W::Knob, 428, 180, 152, R::text("Tilt Freq"), 10, 0, 0),
    rec(607, W::Knob, 431, 255, 152, R::text("LPF Freq"), 2, 0, 0),
    rec(607, W::Selector, 439, 247, 96, R::text("Polarity"), 60, 2, 0),
    // page 604
    rec(604, W::PageTitle, 0, 0, 0, R::text("Encoding"), 0, 0, 0),
    rec(604, W::Frame, 0, 125, 40, R::text("Composite"), 193, 152, 1),
    rec(604, W::Knob, 408, 165, 57, R::text("Output #1"), 254, 1, 0),
    rec(604, W::Knob, 421, 255, 57, R::text("Output #2"), 254, 1, 0),
    rec(604, W::Knob, 407, 150, 145, R::text("SCA\r\nLevel"), 20, 1, 0),
    rec(604, W::Knob, 409, 210, 145, R::text("Pilot\r\nInjection"), 61, 1, 0),
    rec(604, W::Knob, 410, 270, 145, R::text("Pilot\r\nPhase"), 32, 1, 0),
    rec(604, W::Selector, 418, 5, 40, R::text("Separation"), 115, 4, 0),
    // page 605
    rec(605, W::PageTitle, 0, 0, 0, R::text("Preset"), 0, 0, 0),
    rec(605, W::Label, 0, 140, 22, R::text("Presets"), 0, 0, 0),
    rec(605, W::ListBox, 705, 140, 43, R::pickCallback(), 150, 145, 0),
    rec(605, W::Button, 696, 20, 40, R::text("Choose"), 189, 190, 1),
    rec(605, W::Button, 695, 20, 65, R::text("Modify"), 189, 190, 1),
    rec(605, W::Button, 659, 20, 90, R::text("Save Current"), 189, 190, 1),
    rec(605, W::Button, 660, 20, 115, R::text("Save Current As"), 189, 190, 1),
    rec(605, W::Button, 692, 20, 140, R::text("Compare"), 189, 190, 1),
    // page 695
    rec(695, W::PageTitle, 0, 0, 0, R::text("Rename and Delete presets"), 1, 0, 0),
    rec(695, W::Frame, 0, 40, 50, R::text("Presets"), 230, 140, 0),
    rec(695, W::ListBox, 710, 50, 60, R::none(), 130, 120, 0),
    rec(695, W::Button, 670, 200, 60, R::text("Rename"), 191, 192, 1),
    rec(695, W::Button, 671, 200, 90, R::text("Delete"), 191, 192, 1),
    rec(695, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 606
    rec(606, W::PageTitle, 0, 0, 0, R::text("Schedule"), 0, 0, 0),
    rec(606, W::ListBox, 708, 13, 23, R::none(), 214, 117, 0),
    rec(606, W::Button, 674, 245, 20, R::text("New"), 191, 192, 1),
    rec(606, W::Button, 675, 245, 50, R::text("Modify"), 191, 192, 1),
    rec(606, W::Button, 676, 245, 80, R::text("Remove"), 191, 192, 1),
    rec(606, W::Button, 673, 10, 150, R::text("Load from Card"), 189, 190, 1),
    rec(606, W::Button, 672, 10, 175, R::text("Save to Card"), 189, 190, 1),
    rec(606, W::Selector, 420, 160, 162, R::text("Current State"), 80, 2, 0),
    // page 674
    rec(674, W::PageTitle, 0, 0, 0, R::text("Modify schedule"), 1, 0, 0),
    rec(674, W::Label, 0, 40, 25, R::text("Start time:"), 0, 0, 0),
    rec(674, W::Spinner, 677, 100, 25, R::value(27), 9, 1, 0),
    rec(674, W::Spinner, 678, 140, 25, R::value(1), 11, 1, 0),
    rec(674, W::Label, 0, 160, 25, R::text(":"), 0, 0, 0),
    rec(674, W::Spinner, 679, 170, 25, R::value(0), 5, 1, 0),
    rec(674, W::Spinner, 680, 180, 25, R::value(0), 9, 1, 0),
    rec(674, W::Label, 0, 195, 25, R::text(":"), 0, 0, 0),
    rec(674, W::Spinner, 722, 205, 25, R::value(0), 5, 1, 0),
    rec(674, W::Spinner, 723, 215, 25, R::value(0), 9, 1, 0),
    rec(674, W::Spinner, 681, 230, 25, R::value(25), 1, 1, 0),
    rec(674, W::Label, 0, 40, 45, R::text("End time:"), 0, 0, 0),
    rec(674, W::Spinner, 682, 140, 45, R::value(1), 11, 1, 0),
    rec(674, W::Label, 0, 160, 45, R::text(":"), 0, 0, 0),
    rec(674, W::Spinner, 683, 170, 45, R::value(0), 5, 1, 0),
    rec(674, W::Spinner, 684, 180, 45, R::value(0), 9, 1, 0),
    rec(674, W::Label, 0, 195, 45, R::text(":"), 0, 0, 0),
    rec(674, W::Spinner, 724, 205, 45, R::value(0), 5, 1, 0),
    rec(674, W::Spinner, 725, 215, 45, R::value(0), 9, 1, 0),
    rec(674, W::Spinner, 685, 230, 45, R::value(25), 1, 1, 0),
    rec(674, W::Label, 0, 40, 60, R::text("Preset:"), 0, 0, 0),
    rec(674, W::ListBox, 686, 30, 77, R::none(), 197, 85, 0),
    rec(674, W::Button, 726, 250, 77, R::text("Scripts"), 191, 192, 1),
    rec(674, W::CheckBox, 727, 250, 144, R::text("Preset"), 65, 1, 0),
    rec(674, W::ScriptHolder, 728, 0, 0, R::none(), 0, 0, 0),
    rec(674, W::Button, 687, 55, 170, R::text("Add/Modify"), 191, 192, 1),
    rec(674, W::Button, 688, 135, 170, R::text("Cancel"), 191, 192, 1),
    rec(674, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 608
    rec(608, W::PageTitle, 0, 0, 0, R::text("System"), 0, 0, 0),
    rec(608, W::Selector, 424, 5, 40, R::text("Port Baud"), 55, 3, 0),
    rec(608, W::EditField, 701, 5, 110, R::text("Current time"), 130, 701, 0),
    rec(608, W::EditField, 700, 5, 160, R::text("Current date"), 130, 700, 0),
    rec(608, W::Button, 658, 205, 17, R::text("About"), 189, 190, 1),
    rec(608, W::Button, 664, 205, 40, R::text("Load from Card"), 189, 190, 1),
    rec(608, W::Button, 665, 205, 63, R::text("Save to Card"), 189, 190, 1),
    // page 630
    rec(630, W::PageTitle, 0, 0, 0, R::text("Wideband AGC"), 1, 0, 0),
    rec(630, W::Knob, 1662, 37, 60, R::text("AGC Drive"), 18, 0, 0),
    rec(630, W::Knob, 1664, 110, 60, R::text("Attack"), 14, 0, 0),
    rec(630, W::Knob, 1665, 183, 60, R::text("Release"), 14, 0, 0),
    rec(630, W::Knob, 1667, 110, 140, R::text("Make-Up Gain"), 7, 0, 0),
    rec(630, W::Knob, 1675, 183, 140, R::text("Gate Thresh"), 7, 0, 0),
    rec(630, W::Selector, 1670, 235, 55, R::text("RTP Speed"), 80, 4, 0),
    rec(630, W::Selector, 436, 10, 135, R::text("Wideband AGC"), 60, 2, 0),
    rec(630, W::Selector, 1669, 235, 135, R::text("RTP Level"), 80, 3, 0),
    rec(630, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 631
    rec(631, W::PageTitle, 0, 0, 0, R::text("AGC Crossover"), 1, 0, 0),
    rec(631, W::Knob, 1746, 140, 60, R::text("Low Drive"), 24, 0, 0),
    rec(631, W::Knob, 1761, 250, 60, R::text("High Drive"), 24, 0, 0),
    rec(631, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 633
    rec(633, W::PageTitle, 0, 0, 0, R::text("Low Band AGC"), 1, 0, 0),
    rec(633, W::Knob, 1748, 93, 60, R::text("Attack"), 14, 0, 0),
    rec(633, W::Knob, 1749, 173, 60, R::text("Release"), 14, 0, 0),
    rec(633, W::Knob, 1751, 93, 140, R::text("Make-Up Gain"), 7, 0, 0),
    rec(633, W::Knob, 1757, 173, 140, R::text("Gate Thresh"), 7, 0, 0),
    rec(633, W::Selector, 1754, 230, 55, R::text("RTP Speed"), 80, 4, 0),
    rec(633, W::Selector, 1753, 230, 135, R::text("RTP Level"), 80, 3, 0),
    rec(633, W::Label, 0, 2, 39, R::text("L AGC G/R"), 0, 0, 0),
    rec(633, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(633, W::GainMeter, 470, 35, 69, R::none(), 63, 0, 0),
    rec(633, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 636
    rec(636, W::PageTitle, 0, 0, 0, R::text("High Band AGC"), 1, 0, 0),
    rec(636, W::Knob, 1763, 93, 60, R::text("Attack"), 14, 0, 0),
    rec(636, W::Knob, 1764, 173, 60, R::text("Release"), 14, 0, 0),
    rec(636, W::Knob, 1766, 93, 140, R::text("Make-Up Gain"), 7, 0, 0),
    rec(636, W::Knob, 1772, 173, 140, R::text("Gate Thresh"), 7, 0, 0),
    rec(636, W::Selector, 1769, 230, 55, R::text("RTP Speed"), 80, 4, 0),
    rec(636, W::Selector, 1768, 230, 135, R::text("RTP Level"), 80, 3, 0),
    rec(636, W::Label, 0, 2, 39, R::text("H AGC G/R"), 0, 0, 0),
    rec(636, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(636, W::GainMeter, 471, 35, 69, R::none(), 63, 0, 0),
    rec(636, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 637
    rec(637, W::PageTitle, 0, 0, 0, R::text("AGC Mixer"), 1, 0, 0),
    rec(637, W::Knob, 1781, 140, 60, R::text("Low"), 24, 0, 0),
    rec(637, W::Knob, 1782, 250, 60, R::text("High"), 24, 0, 0),
    rec(637, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 638
    rec(638, W::PageTitle, 0, 0, 0, R::text("Enhancers"), 1, 0, 0),
    rec(638, W::Knob, 1791, 40, 60, R::text("Deep Bass"), 24, 0, 0),
    rec(638, W::Knob, 1792, 120, 60, R::text("Phat Bass"), 24, 0, 0),
    rec(638, W::Knob, 1793, 200, 60, R::text("Warmth"), 24, 0, 0),
    rec(638, W::Knob, 1684, 40, 140, R::text("Stereo EXP"), 16, 0, 0),
    rec(638, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 639
    rec(639, W::PageTitle, 0, 0, 0, R::text("Limiters Crossover"), 1, 0, 0),
    rec(639, W::Knob, 1801, 40, 60, R::text("Super Low Drive"), 24, 0, 0),
    rec(639, W::Knob, 1821, 140, 60, R::text("Low Drive"), 24, 0, 0),
    rec(639, W::Knob, 1841, 250, 60, R::text("Mid Drive"), 24, 0, 0),
    rec(639, W::Knob, 1861, 40, 140, R::text("High Drive"), 24, 0, 0),
    rec(639, W::Knob, 1901, 140, 140, R::text("Super High Drive"), 24, 0, 0),
    rec(639, W::Knob, 1354, 250, 140, R::text("HF Eq"), 9, 0, 0),
    rec(639, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 640
    rec(640, W::PageTitle, 0, 0, 0, R::text("Super Low Limiter"), 1, 0, 0),
    rec(640, W::Label, 0, 2, 39, R::text("SL Limiter G/R"), 0, 0, 0),
    rec(640, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(640, W::GainMeter, 472, 35, 69, R::none(), 63, 0, 0),
    rec(640, W::Knob, 1803, 120, 60, R::text("Attack"), 14, 0, 0),
    rec(640, W::Knob, 1804, 220, 60, R::text("Release"), 14, 0, 0),
    rec(640, W::Knob, 1811, 120, 140, R::text("Hold Thresh"), 7, 0, 0),
    rec(640, W::Knob, 1805, 220, 140, R::text("Limit Thresh"), 32, 0, 0),
    rec(640, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 641
    rec(641, W::PageTitle, 0, 0, 0, R::text("Low Limiter"), 1, 0, 0),
    rec(641, W::Label, 0, 2, 39, R::text("L Limiter G/R"), 0, 0, 0),
    rec(641, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(641, W::GainMeter, 473, 35, 69, R::none(), 63, 0, 0),
    rec(641, W::Knob, 1823, 120, 60, R::text("Attack"), 14, 0, 0),
    rec(641, W::Knob, 1824, 220, 60, R::text("Release"), 14, 0, 0),
    rec(641, W::Knob, 1831, 120, 140, R::text("Hold Thresh"), 7, 0, 0),
    rec(641, W::Knob, 1825, 220, 140, R::text("Limit Thresh"), 32, 0, 0),
    rec(641, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 642
    rec(642, W::PageTitle, 0, 0, 0, R::text("Mid Limiter"), 1, 0, 0),
    rec(642, W::Label, 0, 2, 39, R::text("M Limiter G/R"), 0, 0, 0),
    rec(642, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(642, W::GainMeter, 474, 35, 69, R::none(), 63, 0, 0),
    rec(642, W::Knob, 1843, 120, 60, R::text("Attack"), 14, 0, 0),
    rec(642, W::Knob, 1844, 220, 60, R::text("Release"), 14, 0, 0),
    rec(642, W::Knob, 1851, 120, 140, R::text("Hold Thresh"), 7, 0, 0),
    rec(642, W::Knob, 1845, 220, 140, R::text("Limit Thresh"), 32, 0, 0),
    rec(642, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 644
    rec(644, W::PageTitle, 0, 0, 0, R::text("High Limiter"), 1, 0, 0),
    rec(644, W::Label, 0, 2, 39, R::text("H Limiter G/R"), 0, 0, 0),
    rec(644, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(644, W::GainMeter, 475, 35, 69, R::none(), 63, 0, 0),
    rec(644, W::Knob, 1863, 120, 60, R::text("Attack"), 14, 0, 0),
    rec(644, W::Knob, 1864, 220, 60, R::text("Release"), 14, 0, 0),
    rec(644, W::Knob, 1871, 120, 140, R::text("Hold Thresh"), 7, 0, 0),
    rec(644, W::Knob, 1865, 220, 140, R::text("Limit Thresh"), 32, 0, 0),
    rec(644, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 645
    rec(645, W::PageTitle, 0, 0, 0, R::text("Super High Limiter"), 1, 0, 0),
    rec(645, W::Label, 0, 2, 39, R::text("SH Limiter G/R"), 0, 0, 0),
    rec(645, W::Button, 0, 10, 54, R::text(""), 209, 209, 2),
    rec(645, W::GainMeter, 476, 35, 69, R::none(), 63, 0, 0),
    rec(645, W::Knob, 1903, 120, 60, R::text("Attack"), 14, 0, 0),
    rec(645, W::Knob, 1904, 220, 60, R::text("Release"), 14, 0, 0),
    rec(645, W::Knob, 1911, 120, 140, R::text("Hold Thresh"), 7, 0, 0),
    rec(645, W::Knob, 1905, 220, 140, R::text("Limit Thresh"), 32, 0, 0),
    rec(645, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 646
    rec(646, W::PageTitle, 0, 0, 0, R::text("Limiters Mixer"), 1, 0, 0),
    rec(646, W::Knob, 1921, 40, 60, R::text("Super Low"), 120, 0, 0),
    rec(646, W::Knob, 1922, 140, 60, R::text("Low"), 120, 0, 0),
    rec(646, W::Knob, 1923, 240, 60, R::text("Mid"), 120, 0, 0),
    rec(646, W::Knob, 1924, 40, 140, R::text("High"), 120, 0, 0),
    rec(646, W::Knob, 1926, 140, 140, R::text("Super High"), 120, 0, 0),
    rec(646, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
    // page 647
    rec(647, W::PageTitle, 0, 0, 0, R::text("Clippers"), 1, 0, 0),
    rec(647, W::Knob, 1927, 60, 60, R::text("Bass Clip Threshold"), 32, 0, 0),
    rec(647, W::Knob, 1941, 160, 60, R::text("Clipper Drive"), 120, 0, 0),
    rec(647, W::Knob, 1943, 260, 60, R::text("Clipper Silk"), 7, 0, 0),
    rec(647, W::Knob, 1961, 60, 140, R::text("Composite Drive"), 40, 0, 0),
    rec(647, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1),
}};

} // namespace tarvo
