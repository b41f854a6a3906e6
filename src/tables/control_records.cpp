/*
 * Lays out the panel's controls as constant data, each row turned by a helper into one flat record
 * at compile time. The records are the starting point of a ControlTable, whose constructor copies
 * them; style changes then touch the copy, while lookups and page building walk it by index. Row
 * order therefore carries meaning: a search by id stops at the first match, and a title is found
 * by walking back through neighbouring rows. The flow-drawing points stand ahead of the records
 * because one row stores a pointer to them, and the extern declarations in the header give both
 * constexpr arrays external linkage.
 */
#include "tables/control_records.h"

#include "tables/control_rows.h"

namespace tarvo {

using namespace rows;

namespace {

// Every meter of the panel runs from 63 to 0.
constexpr MeterScale kMeterScale{.from = 63, .to = 0};

// The "Return to prior screen" button of every sub-page and processing-block
// page, in the top right corner.
constexpr ControlRecord returnButton(int32_t page) {
    // Every return button shares id 3, so the id alone does not tell which page one belongs to:
    // findRecord(3) on the unchanged table gives the one on page 695, the first in table order.
    // Code that needs the button of a certain page has to go by the page as well, as
    // pageRecordIndices does. The null caption becomes RecordText::none(), which differs from the
    // empty text that fixedBitmap stores.
    return bitmapButton(page, 612, 295, 3, nullptr, {.normal = 4152, .focused = 4160});
}

} // namespace

// Each line is one segment, from its first point to its second.
constexpr std::array<LinePoint, kProcessFlowPointCount> kProcessFlowPoints{{
    {3, 108},   {52, 108},  // 1
    {55, 83},   {111, 83},  // 2
    {55, 134},  {111, 134}, // 3
    {111, 82},  {111, 135}, // 4
    {55, 82},   {55, 135},  // 5
    {111, 108}, {315, 108}, // 6
    {204, 60},  {265, 60},  // 7
    {207, 83},  {262, 83},  // 8
    {208, 134}, {262, 134}, // 9
    {205, 158}, {265, 158}, // 10
    {204, 59},  {204, 159}, // 11
    {207, 82},  {207, 135}, // 12
    {265, 59},  {265, 159}, // 13
    {262, 82},  {262, 135}, // 14
}};

// Keep the rows of a page together with its title first: pageTitleOf walks back from a record and
// gives null at the first row of another page, as it does for pages 0, 609 and 601, which have no
// title row. An id named in a style list must occur once, since hide() blanks every match but
// notes only the last index, so restore() could bring back just that one. Adding a row means
// raising kControlCount; too many rows fail to compile. Worked sizes: list 705, 145 high, shows
// (145 - 10) / 13 = 10 rows; spinner 677 steps through words 27 to 36.
constexpr std::array<ControlRecord, kControlCount> kControlRecords{{
    // page 0
    menuButton(0, 609, 3, 206, {.normal = 4195, .pressed = 4197, .focused = 4196}),
    volumeControl(0, 417, 195, 211, 0, 32),
    // page 609
    menuButton(609, 605, 56, 92, {.normal = 4182, .pressed = 201, .focused = 4183}),
    menuButton(609, 606, 169, 92, {.normal = 4185, .pressed = 4207, .focused = 4186}),
    menuButton(609, 604, 189, 116, {.normal = 4179, .pressed = 4206, .focused = 4180}),
    menuButton(609, 607, 169, 140, {.normal = 4201, .pressed = 4209, .focused = 4202}),
    menuButton(609, 608, 110, 164, {.normal = 4188, .pressed = 202, .focused = 4189}),
    menuButton(609, 603, 56, 140, {.normal = 4198, .pressed = 4205, .focused = 4199}),
    menuButton(609, 602, 36, 116, {.normal = 4173, .pressed = 4208, .focused = 4174}),
    // page 601
    barMeter(601, 450, 79, 11, kMeterScale, BarMarker::WarnsAbove42),
    barMeter(601, 451, 79, 24, kMeterScale, BarMarker::WarnsAbove42),
    barMeter(601, 452, 79, 55, kMeterScale),
    barMeter(601, 453, 79, 68, kMeterScale),
    gainMeter(601, 454, 37, 109, kMeterScale),
    gainMeter(601, 455, 60, 109, kMeterScale),
    gainMeter(601, 456, 83, 109, kMeterScale),
    bandMeter(601, 460, 147, 109, kMeterScale),
    bandMeter(601, 461, 171, 109, kMeterScale),
    bandMeter(601, 462, 195, 109, kMeterScale),
    bandMeter(601, 463, 219, 109, kMeterScale),
    bandMeter(601, 464, 243, 109, kMeterScale),
    bandMeter(601, 466, 299, 109, kMeterScale, BandBar::None),
    // page 602
    pageTitle(602, "Process"),
    lineSet(602, kProcessFlowPoints, 2, 0xFFFF9F),
    bitmapButton(602, 630, 10, 100, "WB", {.normal = 195, .focused = 196}),
    bitmapButton(602, 631, 40, 100, "XO", {.normal = 195, .focused = 196}),
    bitmapButton(602, 633, 70, 75, "L", {.normal = 195, .focused = 196}),
    bitmapButton(602, 636, 70, 125, "H", {.normal = 195, .focused = 196}),
    label(602, 53, 143, "AGC"),
    bitmapButton(602, 637, 100, 100, "Mix", {.normal = 195, .focused = 196}),
    bitmapButton(602, 638, 135, 100, "Enhance", {.normal = 193, .focused = 194}),
    bitmapButton(602, 639, 195, 100, "XO", {.normal = 195, .focused = 196}),
    bitmapButton(602, 640, 225, 50, "SL", {.normal = 195, .focused = 196}),
    bitmapButton(602, 641, 225, 75, "L", {.normal = 195, .focused = 196}),
    bitmapButton(602, 642, 225, 100, "M", {.normal = 195, .focused = 196}),
    bitmapButton(602, 644, 225, 125, "H", {.normal = 195, .focused = 196}),
    bitmapButton(602, 645, 225, 150, "SH", {.normal = 195, .focused = 196}),
    label(602, 206, 168, "Limit"),
    bitmapButton(602, 646, 255, 100, "Mix", {.normal = 195, .focused = 196}),
    bitmapButton(602, 647, 285, 100, "Clip", {.normal = 195, .focused = 196}),
    // page 603
    pageTitle(603, "IN"),
    frame(603, kDecoration, 10, 30, "Input Gain", 202, 62, CaptionAlign::Centred),
    knob(603, 403, 33, 48, "Left", 150, KnobFrame::None),
    knob(603, 404, 100, 48, "Right", 150, KnobFrame::None),
    knob(603, 434, 167, 48, "Master Drive", 30, KnobFrame::None),
    selector(603, 401, 230, 35, "Input Source", 80, 2),
    selector(603, 412, 10, 110, "Pre-emphasis", 80, 3),
    selector(603, 437, 100, 110, "Phase Rot.", 50, 4),
    selector(603, 429, 162, 110, "HP Filter", 50, 6),
    selector(603, 425, 230, 90, "Input Mode", 80, 5),
    checkBox(603, 422, 230, 165, "Invert Both", 80, CheckBoxBack::Filled),
    // page 607
    pageTitle(607, "OUT"),
    frame(607, kDecoration, 7, 40, "Peak Output Level", 135, 76, CaptionAlign::Centred),
    knob(607, 405, 28, 57, "Left", 220, KnobFrame::None, LabelBoxHeight{28}),
    knob(607, 406, 95, 57, "Right", 220, KnobFrame::None, LabelBoxHeight{28}),
    selector(607, 411, 150, 150, "De-emphasis", 110, 3),
    frame(607, 742, 7, 133, "ITU BS-412 Multiplex", 135, 65, CaptionAlign::Centred),
    knob(607, 435, 87, 149, "Power Limiter", 36, KnobFrame::None),
    selector(607, 433, 12, 155, "", 42, 2),
    knob(607, 438, 30, 152, "Asym Mod", 50),
    knob(607, 427, 105, 152, "Tilt EQ", 10),
    knob(607, 428, 180, 152, "Tilt Freq", 10),
    knob(607, 431, 255, 152, "LPF Freq", 2),
    selector(607, 439, 247, 96, "Polarity", 60, 2),
    // page 604
    pageTitle(604, "Encoding"),
    frame(604, kDecoration, 125, 40, "Composite", 193, 152, CaptionAlign::Centred),
    knob(604, 408, 165, 57, "Output #1", 254, KnobFrame::None),
    knob(604, 421, 255, 57, "Output #2", 254, KnobFrame::None),
    knob(604, 407, 150, 145, "SCA\r\nLevel", 20, KnobFrame::None),
    knob(604, 409, 210, 145, "Pilot\r\nInjection", 61, KnobFrame::None),
    knob(604, 410, 270, 145, "Pilot\r\nPhase", 32, KnobFrame::None),
    selector(604, 418, 5, 40, "Separation", 115, 4),
    // page 605
    pageTitle(605, "Preset"),
    label(605, 140, 22, "Presets"),
    listBox(605, 705, 140, 43, 150, 145, ListPick::Handler),
    bitmapButton(605, 696, 20, 40, "Choose", {.normal = 189, .focused = 190}),
    bitmapButton(605, 695, 20, 65, "Modify", {.normal = 189, .focused = 190}),
    bitmapButton(605, 659, 20, 90, "Save Current", {.normal = 189, .focused = 190}),
    bitmapButton(605, 660, 20, 115, "Save Current As", {.normal = 189, .focused = 190}),
    bitmapButton(605, 692, 20, 140, "Compare", {.normal = 189, .focused = 190}),
    // page 695
    subPageTitle(695, "Rename and Delete presets"),
    frame(695, kDecoration, 40, 50, "Presets", 230, 140, CaptionAlign::Left),
    listBox(695, 710, 50, 60, 130, 120),
    bitmapButton(695, 670, 200, 60, "Rename", {.normal = 191, .focused = 192}),
    bitmapButton(695, 671, 200, 90, "Delete", {.normal = 191, .focused = 192}),
    returnButton(695),
    // page 606
    pageTitle(606, "Schedule"),
    listBox(606, 708, 13, 23, 214, 117),
    bitmapButton(606, 674, 245, 20, "New", {.normal = 191, .focused = 192}),
    bitmapButton(606, 675, 245, 50, "Modify", {.normal = 191, .focused = 192}),
    bitmapButton(606, 676, 245, 80, "Remove", {.normal = 191, .focused = 192}),
    bitmapButton(606, 673, 10, 150, "Load from Card", {.normal = 189, .focused = 190}),
    bitmapButton(606, 672, 10, 175, "Save to Card", {.normal = 189, .focused = 190}),
    selector(606, 420, 160, 162, "Current State", 80, 2),
    // page 674
    subPageTitle(674, "Modify schedule"),
    label(674, 40, 25, "Start time:"),
    spinner(674, 677, 100, 25, {.first = 27, .highestOffset = 9}),
    spinner(674, 678, 140, 25, {.first = 1, .highestOffset = 11}),
    label(674, 160, 25, ":"),
    spinner(674, 679, 170, 25, {.first = 0, .highestOffset = 5}),
    spinner(674, 680, 180, 25, {.first = 0, .highestOffset = 9}),
    label(674, 195, 25, ":"),
    spinner(674, 722, 205, 25, {.first = 0, .highestOffset = 5}),
    spinner(674, 723, 215, 25, {.first = 0, .highestOffset = 9}),
    spinner(674, 681, 230, 25, {.first = 25, .highestOffset = 1}),
    label(674, 40, 45, "End time:"),
    spinner(674, 682, 140, 45, {.first = 1, .highestOffset = 11}),
    label(674, 160, 45, ":"),
    spinner(674, 683, 170, 45, {.first = 0, .highestOffset = 5}),
    spinner(674, 684, 180, 45, {.first = 0, .highestOffset = 9}),
    label(674, 195, 45, ":"),
    spinner(674, 724, 205, 45, {.first = 0, .highestOffset = 5}),
    spinner(674, 725, 215, 45, {.first = 0, .highestOffset = 9}),
    spinner(674, 685, 230, 45, {.first = 25, .highestOffset = 1}),
    label(674, 40, 60, "Preset:"),
    listBox(674, 686, 30, 77, 197, 85),
    bitmapButton(674, 726, 250, 77, "Scripts", {.normal = 191, .focused = 192}),
    checkBox(674, 727, 250, 144, "Preset", 65, CheckBoxBack::Filled),
    scriptHolder(674, 728),
    bitmapButton(674, 687, 55, 170, "Add/Modify", {.normal = 191, .focused = 192}),
    bitmapButton(674, 688, 135, 170, "Cancel", {.normal = 191, .focused = 192}),
    returnButton(674),
    // page 608
    pageTitle(608, "System"),
    selector(608, 424, 5, 40, "Port Baud", 55, 3),
    editField(608, 701, 5, 110, "Current time", 130, EntryFormat::Time),
    editField(608, 700, 5, 160, "Current date", 130, EntryFormat::Date),
    bitmapButton(608, 658, 205, 17, "About", {.normal = 189, .focused = 190}),
    bitmapButton(608, 664, 205, 40, "Load from Card", {.normal = 189, .focused = 190}),
    bitmapButton(608, 665, 205, 63, "Save to Card", {.normal = 189, .focused = 190}),
    // page 630
    subPageTitle(630, "Wideband AGC"),
    knob(630, 1662, 37, 60, "AGC Drive", 18),
    knob(630, 1664, 110, 60, "Attack", 14),
    knob(630, 1665, 183, 60, "Release", 14),
    knob(630, 1667, 110, 140, "Make-Up Gain", 7),
    knob(630, 1675, 183, 140, "Gate Thresh", 7),
    selector(630, 1670, 235, 55, "RTP Speed", 80, 4),
    selector(630, 436, 10, 135, "Wideband AGC", 60, 2),
    selector(630, 1669, 235, 135, "RTP Level", 80, 3),
    returnButton(630),
    // page 631
    subPageTitle(631, "AGC Crossover"),
    knob(631, 1746, 140, 60, "Low Drive", 24),
    knob(631, 1761, 250, 60, "High Drive", 24),
    returnButton(631),
    // page 633
    subPageTitle(633, "Low Band AGC"),
    knob(633, 1748, 93, 60, "Attack", 14),
    knob(633, 1749, 173, 60, "Release", 14),
    knob(633, 1751, 93, 140, "Make-Up Gain", 7),
    knob(633, 1757, 173, 140, "Gate Thresh", 7),
    selector(633, 1754, 230, 55, "RTP Speed", 80, 4),
    selector(633, 1753, 230, 135, "RTP Level", 80, 3),
    label(633, 2, 39, "L AGC G/R"),
    fixedBitmap(633, 10, 54, 209),
    gainMeter(633, 470, 35, 69, kMeterScale),
    returnButton(633),
    // page 636
    subPageTitle(636, "High Band AGC"),
    knob(636, 1763, 93, 60, "Attack", 14),
    knob(636, 1764, 173, 60, "Release", 14),
    knob(636, 1766, 93, 140, "Make-Up Gain", 7),
    knob(636, 1772, 173, 140, "Gate Thresh", 7),
    selector(636, 1769, 230, 55, "RTP Speed", 80, 4),
    selector(636, 1768, 230, 135, "RTP Level", 80, 3),
    label(636, 2, 39, "H AGC G/R"),
    fixedBitmap(636, 10, 54, 209),
    gainMeter(636, 471, 35, 69, kMeterScale),
    returnButton(636),
    // page 637
    subPageTitle(637, "AGC Mixer"),
    knob(637, 1781, 140, 60, "Low", 24),
    knob(637, 1782, 250, 60, "High", 24),
    returnButton(637),
    // page 638
    subPageTitle(638, "Enhancers"),
    knob(638, 1791, 40, 60, "Deep Bass", 24),
    knob(638, 1792, 120, 60, "Phat Bass", 24),
    knob(638, 1793, 200, 60, "Warmth", 24),
    knob(638, 1684, 40, 140, "Stereo EXP", 16),
    returnButton(638),
    // page 639
    subPageTitle(639, "Limiters Crossover"),
    knob(639, 1801, 40, 60, "Super Low Drive", 24),
    knob(639, 1821, 140, 60, "Low Drive", 24),
    knob(639, 1841, 250, 60, "Mid Drive", 24),
    knob(639, 1861, 40, 140, "High Drive", 24),
    knob(639, 1901, 140, 140, "Super High Drive", 24),
    knob(639, 1354, 250, 140, "HF Eq", 9),
    returnButton(639),
    // page 640
    subPageTitle(640, "Super Low Limiter"),
    label(640, 2, 39, "SL Limiter G/R"),
    fixedBitmap(640, 10, 54, 209),
    gainMeter(640, 472, 35, 69, kMeterScale),
    knob(640, 1803, 120, 60, "Attack", 14),
    knob(640, 1804, 220, 60, "Release", 14),
    knob(640, 1811, 120, 140, "Hold Thresh", 7),
    knob(640, 1805, 220, 140, "Limit Thresh", 32),
    returnButton(640),
    // page 641
    subPageTitle(641, "Low Limiter"),
    label(641, 2, 39, "L Limiter G/R"),
    fixedBitmap(641, 10, 54, 209),
    gainMeter(641, 473, 35, 69, kMeterScale),
    knob(641, 1823, 120, 60, "Attack", 14),
    knob(641, 1824, 220, 60, "Release", 14),
    knob(641, 1831, 120, 140, "Hold Thresh", 7),
    knob(641, 1825, 220, 140, "Limit Thresh", 32),
    returnButton(641),
    // page 642
    subPageTitle(642, "Mid Limiter"),
    label(642, 2, 39, "M Limiter G/R"),
    fixedBitmap(642, 10, 54, 209),
    gainMeter(642, 474, 35, 69, kMeterScale),
    knob(642, 1843, 120, 60, "Attack", 14),
    knob(642, 1844, 220, 60, "Release", 14),
    knob(642, 1851, 120, 140, "Hold Thresh", 7),
    knob(642, 1845, 220, 140, "Limit Thresh", 32),
    returnButton(642),
    // page 644
    subPageTitle(644, "High Limiter"),
    label(644, 2, 39, "H Limiter G/R"),
    fixedBitmap(644, 10, 54, 209),
    gainMeter(644, 475, 35, 69, kMeterScale),
    knob(644, 1863, 120, 60, "Attack", 14),
    knob(644, 1864, 220, 60, "Release", 14),
    knob(644, 1871, 120, 140, "Hold Thresh", 7),
    knob(644, 1865, 220, 140, "Limit Thresh", 32),
    returnButton(644),
    // page 645
    subPageTitle(645, "Super High Limiter"),
    label(645, 2, 39, "SH Limiter G/R"),
    fixedBitmap(645, 10, 54, 209),
    gainMeter(645, 476, 35, 69, kMeterScale),
    knob(645, 1903, 120, 60, "Attack", 14),
    knob(645, 1904, 220, 60, "Release", 14),
    knob(645, 1911, 120, 140, "Hold Thresh", 7),
    knob(645, 1905, 220, 140, "Limit Thresh", 32),
    returnButton(645),
    // page 646
    subPageTitle(646, "Limiters Mixer"),
    knob(646, 1921, 40, 60, "Super Low", 120),
    knob(646, 1922, 140, 60, "Low", 120),
    knob(646, 1923, 240, 60, "Mid", 120),
    knob(646, 1924, 40, 140, "High", 120),
    knob(646, 1926, 140, 140, "Super High", 120),
    returnButton(646),
    // page 647
    subPageTitle(647, "Clippers"),
    knob(647, 1927, 60, 60, "Bass Clip Threshold", 32),
    knob(647, 1941, 160, 60, "Clipper Drive", 120),
    knob(647, 1943, 260, 60, "Clipper Silk", 7),
    knob(647, 1961, 60, 140, "Composite Drive", 40),
    returnButton(647),
}};

} // namespace tarvo
