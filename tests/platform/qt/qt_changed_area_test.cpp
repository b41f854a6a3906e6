/*
 * Feeds ChangedArea a fixed set of awkward rectangles and compares what it gives back with a plain
 * QRegion union of the same set. Comparing regions, not lists, leaves the area free to split or
 * merge its boxes. The tests also check that taking empties the area and that setWhole overrides
 * single boxes.
 */
#include "platform/qt/qt_changed_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo::platform {
namespace {

QRegion regionOf(const std::vector<QRect>& boxes) {
    QRegion r;
    for (const QRect& box : boxes) r += box;
    return r;
}

// Rectangles in the order a pane's draws leave them: out of order, some
// overlapping, one empty, more than the area keeps before it folds.
std::vector<QRect> drawnBoxes() {
    // The box at (15, 15) shares pixels 15 to 19 with the one at (10, 10), and the last box lies
    // wholly inside that one.
    std::vector<QRect> boxes{QRect(100, 50, 20, 6), QRect(10, 10, 10, 10), QRect(15, 15, 10, 10),
                             QRect(3, 3, 0, 5),     QRect(0, 100, 15, 20), QRect(12, 10, 2, 2)};
    for (int i = 0; i < 300; ++i) boxes.emplace_back((i * 53) % 300, (i * 29) % 230, 1 + i % 7, 1 + i % 5);
    return boxes;
}

TEST(ChangedArea, TakeGivesTheUnionOfWhatWasAddedAndEmptiesIt) {
    ChangedArea area;
    for (const QRect& box : drawnBoxes()) area.add(box);
    EXPECT_EQ(area.take(), regionOf(drawnBoxes()));
    EXPECT_TRUE(area.take().isEmpty());
}

TEST(ChangedArea, TakeBoxesCoversTheSamePixelsAsTake) {
    ChangedArea area;
    for (const QRect& box : drawnBoxes()) area.add(box);
    const std::vector<QRect> boxes = area.takeBoxes();
    for (const QRect& box : boxes) EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(regionOf(boxes), regionOf(drawnBoxes()));
    EXPECT_TRUE(area.takeBoxes().empty());
    EXPECT_TRUE(area.take().isEmpty());
}

TEST(ChangedArea, WholeReplacesWhatWasAdded) {
    ChangedArea area;
    // This box lies outside 320 by 240, so it would show in the comparison if setWhole kept it.
    area.add(QRect(400, 400, 5, 5));
    area.setWhole(320, 240);
    EXPECT_EQ(regionOf(area.takeBoxes()), QRegion(0, 0, 320, 240));
    area.setWhole(320, 240);
    area.add(QRect(10, 10, 5, 5));
    EXPECT_EQ(area.take(), QRegion(0, 0, 320, 240));
}

} // namespace
} // namespace tarvo::platform
