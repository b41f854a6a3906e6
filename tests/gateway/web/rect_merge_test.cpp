#include <gtest/gtest.h>

#include <QRegion>
#include <algorithm>

#include "gateway/web/rect_merge.h"

namespace tarvo::gateway {
namespace {

constexpr int kSlack = 100;

QRegion regionOf(std::initializer_list<QRect> rects) {
    QRegion r;
    for (const QRect& rect : rects) r += rect;
    return r;
}

// Whatever the joining, every changed pixel is in some rectangle sent.
void expectCovers(const std::vector<QRect>& rects, const QRegion& region) {
    QRegion sent;
    for (const QRect& r : rects) sent += r;
    EXPECT_TRUE((region - sent).isEmpty());
}

TEST(MergeNearby, JoinsNeighboursThatCostLittle) {
    // Two 10x10 squares 2 pixels apart: the joint box adds 20 pixels.
    const QRegion region = regionOf({QRect(0, 0, 10, 10), QRect(12, 0, 10, 10)});
    const auto rects = mergeNearby(region, kSlack);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], QRect(0, 0, 22, 10));
}

TEST(MergeNearby, KeepsFarApartChangesApart) {
    // A box over both would send 300 x 300 pixels for 200 changed ones.
    const QRegion region = regionOf({QRect(0, 0, 10, 10), QRect(290, 290, 10, 10)});
    const auto rects = mergeNearby(region, kSlack);
    EXPECT_EQ(rects.size(), 2u);
    expectCovers(rects, region);
}

TEST(MergeNearby, CountsTheSlackOfAJointBoxAsAWhole) {
    // Meter bars side by side, 80 unchanged pixels between two: the whole
    // row adds 560, so 600 joins it and 100 joins only pairs.
    QRegion region;
    for (int i = 0; i < 8; ++i) region += QRect(i * 12, 100, 10, 40);
    const auto row = mergeNearby(region, 600);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0], QRect(0, 100, 94, 40));
    const auto pairs = mergeNearby(region, kSlack);
    EXPECT_EQ(pairs.size(), 4u);
    expectCovers(pairs, region);
}

TEST(MergeNearby, AnEmptyRegionSendsNothing) { EXPECT_TRUE(mergeNearby(QRegion(), kSlack).empty()); }

TEST(MergeNearby, NoSlackKeepsTheRegionsOwnRectangles) {
    const QRegion region = regionOf({QRect(0, 0, 5, 5), QRect(50, 0, 5, 5), QRect(0, 50, 5, 5)});
    const auto rects = mergeNearby(region, 0);
    EXPECT_EQ(static_cast<int>(rects.size()), region.rectCount());
    expectCovers(rects, region);
}

} // namespace
} // namespace tarvo::gateway
