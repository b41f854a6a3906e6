#include "app/merged_rectangles.h"

#include <QRegion>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::testing {
namespace {

constexpr int kSlack = 100;

struct Case {
    std::string name;
    std::vector<QRect> boxes;
    size_t rectangles; // how many are left
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"none", {}, 0},
    {"an empty one is dropped", {QRect(5, 5, 0, 4)}, 0},
    {"one", {QRect(5, 5, 10, 4)}, 1},
    {"side by side in a row, a small gap", {QRect(10, 20, 5, 7), QRect(17, 20, 5, 7)}, 1},
    {"overlapping", {QRect(10, 20, 30, 7), QRect(12, 22, 30, 7)}, 1},
    {"one inside the other", {QRect(10, 10, 50, 50), QRect(20, 20, 5, 5)}, 1},
    {"far apart", {QRect(10, 20, 5, 3), QRect(100, 150, 1, 1)}, 2},
    {"a gap wider than the slack", {QRect(0, 0, 10, 10), QRect(21, 0, 10, 10)}, 2},
    {"a gap of just the slack", {QRect(0, 0, 10, 10), QRect(20, 0, 10, 10)}, 1},
    {"a chain, each near the last", {QRect(0, 0, 4, 4), QRect(6, 0, 4, 4), QRect(12, 0, 4, 4), QRect(18, 0, 4, 4)}, 1},
    {"two rows of stretches far apart",
     {QRect(79, 11, 3, 7), QRect(90, 11, 6, 7), QRect(79, 200, 3, 7), QRect(90, 200, 6, 7)},
     2},
};

class MergedRectangles : public ::testing::TestWithParam<Case> {};

qint64 areaOf(const QRect& r) { return qint64(r.width()) * r.height(); }

TEST_P(MergedRectangles, CoverEveryBoxWithFewerRectanglesAndLittleMore) {
    const Case& c = GetParam();
    const std::vector<QRect> merged = mergedRectangles(c.boxes, kSlack);
    EXPECT_EQ(merged.size(), c.rectangles) << c.name;
    QRegion given;
    for (const QRect& box : c.boxes) given += box;
    QRegion covered;
    qint64 mergedArea = 0;
    for (const QRect& box : merged) {
        EXPECT_FALSE(box.isEmpty()) << c.name;
        covered += box;
        mergedArea += areaOf(box);
    }
    EXPECT_TRUE((given - covered).isEmpty()) << c.name << ": a changed pixel left out";
    // Each merge takes in at most kSlack pixels that no box held.
    qint64 givenArea = 0;
    for (const QRect& r : given) givenArea += areaOf(r);
    const size_t merges = c.boxes.size() - merged.size();
    EXPECT_LE(mergedArea - givenArea, qint64(kSlack) * qint64(merges)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MergedRectangles, ::testing::ValuesIn(kCases));

TEST(MergedRectanglesMany, ManyBecomeTheOneAroundThem) {
    std::vector<QRect> boxes;
    for (int i = 0; i < 100; ++i) boxes.emplace_back(i * 3, (i * 37) % 240, 1, 1);
    const std::vector<QRect> merged = mergedRectangles(boxes, kSlack);
    ASSERT_EQ(merged.size(), 1u);
    for (const QRect& box : boxes) EXPECT_TRUE(merged[0].contains(box));
}

} // namespace
} // namespace tarvo::testing
