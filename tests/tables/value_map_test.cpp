/*
 * Checks two pairs of conversions on control ids and values. mapValue turns a knob or selector
 * position into a unit value and back, with direction 2 going to the unit value and 1 returning;
 * paramClassOf splits an id into class and number, and controlIdOf joins them again. Fixed cases
 * pin single results, and a walk over ValueMap shows that the two directions undo each other.
 */
#include "tables/value_map.h"

#include <gtest/gtest.h>

#include <set>

#include "tables/control_table.h"
#include "tables/param_class.h"

namespace tarvo {
namespace {

struct MapCase {
    int32_t controlId;
    int32_t value;
    int32_t direction;
    int32_t expected;
};

// Row fields a and b are the unit values of the first and last position, each plus one. 1664
// starts at 2, so position 14 gives 16; 1662 runs downwards, so position 0 gives 18 and position
// 18 gives 0. Nothing is clamped: unit value 0 of 1664 comes back as -2.
TEST(ValueMap, MapsPositionsAndUnitValues) {
    const MapCase cases[] =
        {
            {1662, 0, 2, 18}, // "-12.0dB" is unit value 18
            {1662, 18, 2, 0},  {1662, 18, 1, 0},  {1664, 0, 2, 2},  {1664, 2, 1, 0},
            {1664, 14, 2, 16},                 // highest position is b - 1
            {1749, 5, 2, 5},                   // a = 1: the position itself
            {1749, 5, 1, 5},   {418, 3, 1, 0}, // unit value 3 of the separation is "Stereo"
            {418, 0, 2, 3},    {435, 0, 2, 82},   {435, 36, 2, 46}, {1941, 120, 2, 10},
            {1805, 32, 2, 51}, {1805, 51, 1, 32}, {403, 77, 2, 77}, // no row
            {403, 77, 1, 77},  {1662, 4, 0, 4},                     // any other direction
            {1662, 4, 3, 4},   {1664, 0, 1, -2},                    // a unit value below the range maps below 0
        };
    for (const auto& c : cases)
        EXPECT_EQ(mapValue(c.controlId, c.value, c.direction), c.expected)
            << c.controlId << " " << c.value << " dir " << c.direction;
    EXPECT_EQ(mapValue(1662, 0, MapDirection::ToUnitValue), 18);
}

TEST(ValueMap, RoundTripsEveryPositionOfEveryMappedKnob) {
    ControlTable table;
    for (const ValueMapRow& row : ValueMap) {
        const auto found = table.findRecord(row.controlId);
        ASSERT_TRUE(found) << row.controlId;
        const ControlRecord& r = table.record(found->index);
        // A knob record stores its highest position in arg1. The other mapped records store a
        // count in arg2, so their last position is one less.
        const int32_t highest = r.is(WidgetType::Knob) ? r.arg1 : r.arg2 - 1;
        EXPECT_EQ(mapValue(row.controlId, 0, 2), row.a == 1 ? 0 : row.a - 1) << row.controlId;
        // With a = 1 the position passes through unchanged, so b does not describe the last result
        // and is not compared.
        if (row.a != 1) {
            EXPECT_EQ(mapValue(row.controlId, highest, 2), row.b - 1) << row.controlId;
        }
        for (int32_t p = 0; p <= highest; ++p)
            EXPECT_EQ(mapValue(row.controlId, mapValue(row.controlId, p, 2), 1), p) << row.controlId;
    }
}

// The row count and the distinct count must agree, since a second row for an id would make its
// mapping ambiguous.
TEST(ValueMap, HasFortyTwoDistinctRows) {
    std::set<int32_t> ids;
    for (const ValueMapRow& row : ValueMap) ids.insert(row.controlId);
    EXPECT_EQ(ValueMap.size(), 42u);
    EXPECT_EQ(ids.size(), 42u);
    EXPECT_EQ(ValueMap.front().controlId, 418);
    EXPECT_EQ(ValueMap.back().controlId, 1927);
}

struct ClassCase {
    int32_t controlId;
    ParamClass expectedClass;
    int32_t expectedNumber;
};

// The cases sit on the range edges, which are inclusive: 400 to 449 is System, 450 to 499 Meter
// and 1000 to 2000 Processing. The number is the distance from the start of the range, so 1662
// becomes 662.
TEST(ParamClass, ClassesAndNumbersByIdRange) {
    const ClassCase cases[] = {
        {999, ParamClass::None, 999},         {1000, ParamClass::Processing, 0}, {1662, ParamClass::Processing, 662},
        {2000, ParamClass::Processing, 1000}, {2001, ParamClass::None, 2001},    {399, ParamClass::None, 399},
        {400, ParamClass::System, 0},         {433, ParamClass::System, 33},     {449, ParamClass::System, 49},
        {450, ParamClass::Meter, 0},          {499, ParamClass::Meter, 49},      {500, ParamClass::None, 500},
        {612, ParamClass::None, 612},         {0, ParamClass::None, 0},          {-1, ParamClass::None, -1},
    };
    for (const auto& c : cases) {
        const ParamRef ref = paramClassOf(c.controlId);
        EXPECT_EQ(ref.paramClass, c.expectedClass) << c.controlId;
        EXPECT_EQ(ref.number, c.expectedNumber) << c.controlId;
        // The way back also works for None, because there the number is the id itself.
        EXPECT_EQ(controlIdOf(ref.paramClass, ref.number), c.controlId) << c.controlId;
    }
    EXPECT_EQ(static_cast<int32_t>(ParamClass::Meter), 10);
    EXPECT_EQ(controlIdOf(ParamClass::System, 3), 403);
    EXPECT_EQ(controlIdOf(ParamClass::Meter, 16), 466);
    EXPECT_TRUE(isParameter(1662));
    EXPECT_TRUE(isParameter(417));
    EXPECT_FALSE(isParameter(450));
    EXPECT_FALSE(isParameter(612));
}

} // namespace
} // namespace tarvo
