// Every name of control_ids.h must be a control of the table, of the widget
// kind and on the page the name stands for, so that a mistyped id shows up here.
#include <gtest/gtest.h>

#include <algorithm>

#include "tables/control_ids.h"
#include "tables/control_records.h"

namespace tarvo {
namespace {

using W = WidgetType;

// One expected row: the id a name resolves to, and the page and widget kind it should have in
// kControlRecords. The name is kept for failure messages, where the bare number would not tell
// which constant is wrong. A record stores its kind as a number, so type is compared through is().
struct NamedControl {
    const char* name;
    int id;
    int page; // the page of the first record with the id
    WidgetType type;
};

// One word serves as text and as constant: CONTROL(Volume, Base, VolumeControl) becomes {"Volume",
// control_id::Volume, page_id::Base, W::VolumeControl}. The message text therefore cannot drift
// from the constant, and an undeclared name stops the build instead of failing a test.
#define CONTROL(name, page, type)                                                                                      \
    NamedControl { #name, control_id::name, page_id::page, W::type }

// The rows are written by hand and the tests loop over them, so a new constant is checked only
// after it gets a row here. For an id that occurs on several pages, give the page that comes first
// in the records, as ReturnButton does with RenameDeletePresets. Rows may stand in any order,
// since each is looked up by id.
constexpr NamedControl kNamedControls[] = {
    CONTROL(MainMenuButton, Base, MenuButton),
    CONTROL(Volume, Base, VolumeControl),
    CONTROL(ReturnButton, RenameDeletePresets, Button),
    CONTROL(InputMeterLeft, Meters, BarMeter),
    CONTROL(InputMeterRight, Meters, BarMeter),
    CONTROL(OutputMeterLeft, Meters, BarMeter),
    CONTROL(OutputMeterRight, Meters, BarMeter),
    CONTROL(GainMeterWideband, Meters, GainMeter),
    CONTROL(GainMeterLow, Meters, GainMeter),
    CONTROL(GainMeterHigh, Meters, GainMeter),
    CONTROL(BandMeterSuperLow, Meters, BandMeter),
    CONTROL(BandMeterLow, Meters, BandMeter),
    CONTROL(BandMeterMid, Meters, BandMeter),
    CONTROL(BandMeterHigh, Meters, BandMeter),
    CONTROL(BandMeterSuperHigh, Meters, BandMeter),
    CONTROL(BandMeterClip, Meters, BandMeter),
    CONTROL(LowBandAgcMeter, LowBandAgc, GainMeter),
    CONTROL(HighBandAgcMeter, HighBandAgc, GainMeter),
    CONTROL(SuperLowLimiterMeter, SuperLowLimiter, GainMeter),
    CONTROL(LowLimiterMeter, LowLimiter, GainMeter),
    CONTROL(MidLimiterMeter, MidLimiter, GainMeter),
    CONTROL(HighLimiterMeter, HighLimiter, GainMeter),
    CONTROL(SuperHighLimiterMeter, SuperHighLimiter, GainMeter),
    CONTROL(InputGainLeft, Input, Knob),
    CONTROL(InputGainRight, Input, Knob),
    CONTROL(MasterDrive, Input, Knob),
    CONTROL(InputSource, Input, Selector),
    CONTROL(PreEmphasis, Input, Selector),
    CONTROL(PhaseRotator, Input, Selector),
    CONTROL(HighPassFilter, Input, Selector),
    CONTROL(InputMode, Input, Selector),
    CONTROL(InvertBoth, Input, CheckBox),
    CONTROL(OutputLevelLeft, Output, Knob),
    CONTROL(OutputLevelRight, Output, Knob),
    CONTROL(DeEmphasis, Output, Selector),
    CONTROL(Bs412Frame, Output, Frame),
    CONTROL(PowerLimiter, Output, Knob),
    CONTROL(Bs412OnOff, Output, Selector),
    CONTROL(AsymmetricMod, Output, Knob),
    CONTROL(TiltEq, Output, Knob),
    CONTROL(TiltFrequency, Output, Knob),
    CONTROL(LowPassFrequency, Output, Knob),
    CONTROL(Polarity, Output, Selector),
    CONTROL(CompositeOutput1, Encoding, Knob),
    CONTROL(CompositeOutput2, Encoding, Knob),
    CONTROL(ScaLevel, Encoding, Knob),
    CONTROL(PilotInjection, Encoding, Knob),
    CONTROL(PilotPhase, Encoding, Knob),
    CONTROL(Separation, Encoding, Selector),
    CONTROL(PresetList, Preset, ListBox),
    CONTROL(ChooseButton, Preset, Button),
    CONTROL(ModifyPresetsButton, Preset, Button),
    CONTROL(SaveCurrentButton, Preset, Button),
    CONTROL(SaveCurrentAsButton, Preset, Button),
    CONTROL(CompareButton, Preset, Button),
    CONTROL(UserPresetList, RenameDeletePresets, ListBox),
    CONTROL(RenameButton, RenameDeletePresets, Button),
    CONTROL(DeleteButton, RenameDeletePresets, Button),
    CONTROL(DaypartList, Schedule, ListBox),
    CONTROL(NewDaypartButton, Schedule, Button),
    CONTROL(ModifyDaypartButton, Schedule, Button),
    CONTROL(RemoveDaypartButton, Schedule, Button),
    CONTROL(LoadScheduleButton, Schedule, Button),
    CONTROL(SaveScheduleButton, Schedule, Button),
    CONTROL(AutomationState, Schedule, Selector),
    CONTROL(DaySpinner, ScheduleEditor, Spinner),
    CONTROL(StartHour, ScheduleEditor, Spinner),
    CONTROL(StartMinuteTens, ScheduleEditor, Spinner),
    CONTROL(StartMinuteUnits, ScheduleEditor, Spinner),
    CONTROL(StartSecondTens, ScheduleEditor, Spinner),
    CONTROL(StartSecondUnits, ScheduleEditor, Spinner),
    CONTROL(StartAmPm, ScheduleEditor, Spinner),
    CONTROL(EndHour, ScheduleEditor, Spinner),
    CONTROL(EndMinuteTens, ScheduleEditor, Spinner),
    CONTROL(EndMinuteUnits, ScheduleEditor, Spinner),
    CONTROL(EndSecondTens, ScheduleEditor, Spinner),
    CONTROL(EndSecondUnits, ScheduleEditor, Spinner),
    CONTROL(EndAmPm, ScheduleEditor, Spinner),
    CONTROL(DaypartPresetList, ScheduleEditor, ListBox),
    CONTROL(ScriptsButton, ScheduleEditor, Button),
    CONTROL(PresetBox, ScheduleEditor, CheckBox),
    CONTROL(ScriptHolder, ScheduleEditor, ScriptHolder),
    CONTROL(StoreDaypartButton, ScheduleEditor, Button),
    CONTROL(CancelDaypartButton, ScheduleEditor, Button),
    CONTROL(PortBaud, System, Selector),
    CONTROL(CurrentTime, System, EditField),
    CONTROL(CurrentDate, System, EditField),
    CONTROL(AboutButton, System, Button),
    CONTROL(LoadSystemButton, System, Button),
    CONTROL(SaveSystemButton, System, Button),
    CONTROL(WidebandAgcDrive, WidebandAgc, Knob),
    CONTROL(WidebandAttack, WidebandAgc, Knob),
    CONTROL(WidebandRelease, WidebandAgc, Knob),
    CONTROL(WidebandMakeUpGain, WidebandAgc, Knob),
    CONTROL(WidebandGateThreshold, WidebandAgc, Knob),
    CONTROL(WidebandRtpSpeed, WidebandAgc, Selector),
    CONTROL(WidebandAgcEngage, WidebandAgc, Selector),
    CONTROL(WidebandRtpLevel, WidebandAgc, Selector),
    CONTROL(AgcLowDrive, AgcCrossover, Knob),
    CONTROL(AgcHighDrive, AgcCrossover, Knob),
    CONTROL(LowBandAttack, LowBandAgc, Knob),
    CONTROL(LowBandRelease, LowBandAgc, Knob),
    CONTROL(LowBandMakeUpGain, LowBandAgc, Knob),
    CONTROL(LowBandGateThreshold, LowBandAgc, Knob),
    CONTROL(LowBandRtpSpeed, LowBandAgc, Selector),
    CONTROL(LowBandRtpLevel, LowBandAgc, Selector),
    CONTROL(HighBandAttack, HighBandAgc, Knob),
    CONTROL(HighBandRelease, HighBandAgc, Knob),
    CONTROL(HighBandMakeUpGain, HighBandAgc, Knob),
    CONTROL(HighBandGateThreshold, HighBandAgc, Knob),
    CONTROL(HighBandRtpSpeed, HighBandAgc, Selector),
    CONTROL(HighBandRtpLevel, HighBandAgc, Selector),
    CONTROL(AgcMixLow, AgcMixer, Knob),
    CONTROL(AgcMixHigh, AgcMixer, Knob),
    CONTROL(DeepBass, Enhancers, Knob),
    CONTROL(PhatBass, Enhancers, Knob),
    CONTROL(Warmth, Enhancers, Knob),
    CONTROL(StereoExpansion, Enhancers, Knob),
    CONTROL(SuperLowDrive, LimitersCrossover, Knob),
    CONTROL(LowDrive, LimitersCrossover, Knob),
    CONTROL(MidDrive, LimitersCrossover, Knob),
    CONTROL(HighDrive, LimitersCrossover, Knob),
    CONTROL(SuperHighDrive, LimitersCrossover, Knob),
    CONTROL(HfEq, LimitersCrossover, Knob),
    CONTROL(SuperLowAttack, SuperLowLimiter, Knob),
    CONTROL(SuperLowRelease, SuperLowLimiter, Knob),
    CONTROL(SuperLowHoldThreshold, SuperLowLimiter, Knob),
    CONTROL(SuperLowLimitThreshold, SuperLowLimiter, Knob),
    CONTROL(LowAttack, LowLimiter, Knob),
    CONTROL(LowRelease, LowLimiter, Knob),
    CONTROL(LowHoldThreshold, LowLimiter, Knob),
    CONTROL(LowLimitThreshold, LowLimiter, Knob),
    CONTROL(MidAttack, MidLimiter, Knob),
    CONTROL(MidRelease, MidLimiter, Knob),
    CONTROL(MidHoldThreshold, MidLimiter, Knob),
    CONTROL(MidLimitThreshold, MidLimiter, Knob),
    CONTROL(HighAttack, HighLimiter, Knob),
    CONTROL(HighRelease, HighLimiter, Knob),
    CONTROL(HighHoldThreshold, HighLimiter, Knob),
    CONTROL(HighLimitThreshold, HighLimiter, Knob),
    CONTROL(SuperHighAttack, SuperHighLimiter, Knob),
    CONTROL(SuperHighRelease, SuperHighLimiter, Knob),
    CONTROL(SuperHighHoldThreshold, SuperHighLimiter, Knob),
    CONTROL(SuperHighLimitThreshold, SuperHighLimiter, Knob),
    CONTROL(LimiterMixSuperLow, LimitersMixer, Knob),
    CONTROL(LimiterMixLow, LimitersMixer, Knob),
    CONTROL(LimiterMixMid, LimitersMixer, Knob),
    CONTROL(LimiterMixHigh, LimitersMixer, Knob),
    CONTROL(LimiterMixSuperHigh, LimitersMixer, Knob),
    CONTROL(BassClipThreshold, Clippers, Knob),
    CONTROL(ClipperDrive, Clippers, Knob),
    CONTROL(ClipperSilk, Clippers, Knob),
    CONTROL(CompositeDrive, Clippers, Knob),
};

#undef CONTROL

// Searches the constant records and not a ControlTable, so no style can have changed an id to -1.
// The search runs in table order and ends at the first hit, which decides the page for an id used
// more than once. The pointer refers into kControlRecords itself and must not be freed; null means
// that no record has the id.
const ControlRecord* firstRecordOf(int id) {
    auto it = std::find_if(kControlRecords.begin(), kControlRecords.end(),
                           [id](const ControlRecord& r) { return r.controlId == id; });
    return it == kControlRecords.end() ? nullptr : &*it;
}

// A page counts as existing when at least one record carries its id. Page 0 with its two records
// gives true, 12345 gives false.
bool pageHasRecords(int page) {
    return std::any_of(kControlRecords.begin(), kControlRecords.end(),
                       [page](const ControlRecord& r) { return r.pageId == page; });
}

// All three values must meet in one record: the id on another page, or with another widget kind,
// does not count. Unlike firstRecordOf, the search goes on past the first record with the id, so a
// control repeated on a later page is found there too.
bool pageHasControl(int page, int id, WidgetType type) {
    return std::any_of(kControlRecords.begin(), kControlRecords.end(),
                       [&](const ControlRecord& r) { return r.pageId == page && r.controlId == id && r.is(type); });
}

TEST(ControlIds, EveryNamedControlIsARecordOfItsKindAndPage) {
    for (const NamedControl& c : kNamedControls) {
        const ControlRecord* r = firstRecordOf(c.id);
        // r is dereferenced below, so an unknown id has to end the test here, which leaves the
        // later rows unchecked in that run. A wrong page or kind only records a failure and the
        // loop goes on.
        ASSERT_NE(r, nullptr) << c.name << " " << c.id;
        EXPECT_EQ(r->pageId, c.page) << c.name;
        EXPECT_TRUE(r->is(c.type)) << c.name << " is of type " << r->widgetType;
    }
}

// Comparing the two flags checks both directions at once: a meter outside FirstMeter to LastMeter
// fails with true against false, and a knob or button whose id falls inside fails with false
// against true. Both ends belong to the range.
TEST(ControlIds, EveryMeterLiesInTheMeterRange) {
    for (const NamedControl& c : kNamedControls) {
        bool meter = c.type == W::BarMeter || c.type == W::GainMeter || c.type == W::BandMeter;
        bool inRange = c.id >= control_id::FirstMeter && c.id <= control_id::LastMeter;
        EXPECT_EQ(meter, inRange) << c.name;
    }
}

TEST(ControlIds, EveryNamedPageIsAPageOfTheTable) {
    // The block pages are left to the last test, which walks page_id::Blocks. The braced list
    // becomes a std::initializer_list, so its constants must all have one type for the loop to
    // compile.
    for (int page : {page_id::Base, page_id::Meters, page_id::MainMenu, page_id::Process, page_id::Input,
                     page_id::Encoding, page_id::Preset, page_id::Schedule, page_id::Output, page_id::System,
                     page_id::RenameDeletePresets, page_id::ScheduleEditor})
        EXPECT_TRUE(pageHasRecords(page)) << page;
}

// A page and the control that leads to it share one number, so the same constant is passed here as
// a control id and elsewhere as a page. In the records, page 0 has menu button 609, page 609 has
// menu button 602, and 602 is the page titled Process.
TEST(ControlIds, EachPageIsOpenedByTheButtonOfItsId) {
    EXPECT_TRUE(pageHasControl(page_id::Base, page_id::MainMenu, W::MenuButton));
    for (int page : {page_id::Process, page_id::Input, page_id::Encoding, page_id::Preset, page_id::Schedule,
                     page_id::Output, page_id::System})
        EXPECT_TRUE(pageHasControl(page_id::MainMenu, page, W::MenuButton)) << page;
    // These two pages hang below Preset and Schedule, and their openers are looked for as a plain
    // Button, not as a MenuButton like those above.
    EXPECT_TRUE(pageHasControl(page_id::Preset, page_id::RenameDeletePresets, W::Button));
    EXPECT_TRUE(pageHasControl(page_id::Schedule, page_id::ScheduleEditor, W::Button));
}

// Compares the buttons of the Process page with page_id::Blocks from both sides. The first loop
// shows that each button id is in the list, the count catches an extra or repeated button, and the
// second loop shows that each listed page has its button. Adding a block therefore means changing
// the records and Blocks together, and the range limits if the new id lies outside them.
TEST(ControlIds, EveryBlockPageHasItsButtonOnTheProcessPageAndLiesInTheBlockRange) {
    int blockButtons = 0;
    for (const ControlRecord& r : kControlRecords) {
        // Other widget kinds on the page, such as its title and line drawing, are passed over. A
        // Button with another purpose on this page would fail both the lookup and the count.
        if (r.pageId != page_id::Process || !r.is(W::Button)) continue;
        ++blockButtons;
        EXPECT_NE(std::find(page_id::Blocks.begin(), page_id::Blocks.end(), r.controlId), page_id::Blocks.end())
            << r.controlId;
    }
    EXPECT_EQ(blockButtons, static_cast<int>(page_id::Blocks.size()));
    for (int page : page_id::Blocks) {
        // Lying in a range of numbers does not make a page: the records have pages 631 and 633 but
        // no 632, and 642 and 644 but no 643. Hence the separate search for records.
        EXPECT_TRUE(pageHasRecords(page)) << page;
        EXPECT_TRUE(pageHasControl(page_id::Process, page, W::Button)) << page;
        EXPECT_TRUE(page >= page_id::FirstBlock && page <= page_id::LastBlock) << page;
    }
}

} // namespace
} // namespace tarvo
