/*
 * Checks the table that maps control ids to handlers, and the handler for control 433 that asks
 * before the limiter is switched on. A new ActionTable knows its ids but holds no handlers; bind
 * and bindPick fill two separate slots per id, which actionFor and pickFor read back. The BS-412
 * tests call their handler directly, without a table, and replace its question and its sending
 * with lambdas that record what happened.
 */
#include "tables/action_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tables/bs412_handler.h"
#include "tables/control_ids.h"
#include "tables/control_table.h"

namespace tarvo {
namespace {

TEST(ActionTable, HasThirtyEightPairsWithNoHandlerBound) {
    ActionTable actions;
    ASSERT_EQ(actions.size(), 38);
    // A set drops repeats, so one id listed twice would leave 37 here.
    std::set<int32_t> ids;
    for (int i = 0; i < actions.size(); ++i) {
        ids.insert(actions.entry(i).controlId);
        EXPECT_FALSE(actions.entry(i).handler) << actions.entry(i).controlId;
        EXPECT_FALSE(actions.actionFor(actions.entry(i).controlId));
    }
    EXPECT_EQ(ids.size(), 38u);
    EXPECT_EQ(actions.entry(0).controlId, 612);
    EXPECT_EQ(actions.entry(37).controlId, 433);
    for (int32_t id : {630, 631, 633, 636, 637, 638, 639, 640, 641, 642, 644, 645, 646, 647, 705, 708})
        EXPECT_TRUE(ids.count(id)) << id;
}

TEST(ActionTable, EveryActionIdIsAButtonListOrSelectorOfTheTable) {
    ControlTable table;
    for (int32_t id : kActionIds) {
        const auto found = table.findRecord(id);
        ASSERT_TRUE(found) << id;
        const ControlRecord& r = table.record(found->index);
        EXPECT_TRUE(r.is(WidgetType::Button) || r.is(WidgetType::ListBox) || r.is(WidgetType::Selector)) << id;
    }
}

TEST(ActionTable, BindingMakesTheHandlerFound) {
    ActionTable actions;
    std::vector<int32_t> called;
    EXPECT_TRUE(actions.bind(control_id::SaveCurrentButton, [&](const ActionCall& c) {
        called.push_back(c.controlId);
        return 7;
    }));
    const ActionHandler h = actions.actionFor(control_id::SaveCurrentButton);
    ASSERT_TRUE(h);
    // The recorded 659 comes from the ActionCall passed in here, while the 7 is the handler's own
    // return value reaching the caller.
    EXPECT_EQ(h(ActionCall{659}), 7);
    EXPECT_EQ(called, std::vector<int32_t>{659});
    EXPECT_FALSE(actions.actionFor(control_id::SaveCurrentAsButton));
}

TEST(ActionTable, AnIdWithoutActionCannotBeBound) {
    ActionTable actions;
    EXPECT_FALSE(actions.bind(control_id::WidebandAgcDrive, [](const ActionCall&) { return 1; }));
    EXPECT_FALSE(actions.actionFor(control_id::WidebandAgcDrive));
    EXPECT_FALSE(actions.bindPick(control_id::DaypartList, [](const ActionCall&) { return 1; }));
}

// The pick handler is bound first, so the empty actionFor shows that bindPick leaves the other
// slot alone.
TEST(ActionTable, PickHandlerIsSeparateFromTheFillHandler) {
    ActionTable actions;
    EXPECT_TRUE(actions.bindPick(control_id::PresetList, [](const ActionCall&) { return 2; }));
    EXPECT_FALSE(actions.actionFor(control_id::PresetList));
    ASSERT_TRUE(actions.pickFor(705));
    EXPECT_EQ(actions.pickFor(705)(ActionCall{control_id::PresetList}), 2);
    EXPECT_TRUE(actions.bind(control_id::PresetList, [](const ActionCall&) { return 3; }));
    EXPECT_EQ(actions.actionFor(control_id::PresetList)(ActionCall{control_id::PresetList}), 3);
}

// In these rows choice 0 is on and 1 is off. With 0 over a current 1, yes gives asked, sent {433,
// 0} and result 1; no gives asked, nothing sent and result 0. The "off" row has answerYes false
// and still sends, since no question is put.
struct Bs412Case {
    const char* name;
    int32_t newChoice;
    int32_t currentChoice;
    bool answerYes;
    int expectedResult;
    bool expectAsked;
    bool expectSent;
};

TEST(Bs412Handler, AsksBeforeSwitchingOnAndSendsOtherwise) {
    const Bs412Case cases[] = {
        {"creation", -1, -1, true, 0, false, false},
        {"on, answered yes", 0, 1, true, 1, true, true},
        {"on, answered no", 0, 1, false, 0, true, false},
        {"off", 1, 0, false, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        std::vector<std::pair<int32_t, int32_t>> sent;
        ActionHandler h = makeBs412ChangeHandler(
            [&](const char* title, const char* text) {
                asked = true;
                EXPECT_STREQ(title, "Tarvo");
                // rfind with start 0 can match only at index 0, so this compares just the
                // beginning of the text.
                EXPECT_EQ(std::string(text).rfind("Warning - Engaging the BS-412 Power Limiter", 0), 0u);
                return c.answerYes;
            },
            [&](int32_t id, int32_t position) {
                sent.emplace_back(id, position);
                return 0;
            });
        EXPECT_EQ(h(ActionCall{433, nullptr, c.newChoice, c.currentChoice}), c.expectedResult);
        EXPECT_EQ(asked, c.expectAsked);
        if (c.expectSent)
            EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{433, c.newChoice}}));
        else
            EXPECT_TRUE(sent.empty());
    }
}

// Choice 1 over a current 0 sends and returns 1 when wired, so the 0 here comes from the empty
// callbacks; calling an empty std::function would throw.
TEST(Bs412Handler, RefusesWhenNotWired) {
    ActionHandler h = makeBs412ChangeHandler({}, {});
    EXPECT_EQ(h(ActionCall{433, nullptr, 1, 0}), 0);
}

} // namespace
} // namespace tarvo
