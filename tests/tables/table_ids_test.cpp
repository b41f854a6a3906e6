// Every id a companion table names must be a control of the table, so that a
// mistyped id shows up here.
#include <gtest/gtest.h>

#include "tables/action_table.h"
#include "tables/control_table.h"
#include "tables/help_table.h"
#include "tables/label_index.h"
#include "tables/parameter_lists.h"
#include "tables/spinner_words.h"
#include "tables/value_map.h"

namespace tarvo {
namespace {

// Searches a newly made ControlTable on each call, so no style or change from another test can
// affect the answer.
bool isControl(int32_t id) { return ControlTable().findRecord(id).has_value(); }

// These loops use EXPECT, not ASSERT, so one run lists all the ids that have no control.
TEST(TableIds, ValueMapIdsAreControls) {
    for (const ValueMapRow& row : ValueMap) EXPECT_TRUE(isControl(row.controlId)) << row.controlId;
}

TEST(TableIds, LabelIndexIdsAreControls) {
    for (const LabelIndexEntry& e : LabelIndex) EXPECT_TRUE(isControl(e.controlId)) << e.controlId;
}

TEST(TableIds, HelpTableIdsAreControls) {
    for (const HelpEntry& e : HelpTable) EXPECT_TRUE(isControl(e.controlId)) << e.controlId;
}

TEST(TableIds, ActionAndListIdsAreControls) {
    for (int32_t id : kActionIds) EXPECT_TRUE(isControl(id)) << id;
    for (int32_t id : kPickListIds) EXPECT_TRUE(isControl(id)) << id;
    for (int32_t id : AmOnlyControls) EXPECT_TRUE(isControl(id)) << id;
    for (int32_t id : FmOnlyControls) EXPECT_TRUE(isControl(id)) << id;
}

// A spinner's words start at textNumber and the furthest index tested is textNumber + arg1. With
// 117 words that sum may be 116 at most; a larger one would read past the end of the table.
TEST(TableIds, SpinnersStayWithinTheirWords) {
    for (const ControlRecord& r : kControlRecords) {
        if (r.is(WidgetType::Spinner)) {
            EXPECT_GE(r.textNumber(), 0) << r.controlId;
            EXPECT_LT(r.textNumber() + r.arg1, static_cast<int32_t>(SpinnerWords.size())) << r.controlId;
        }
    }
}

} // namespace
} // namespace tarvo
