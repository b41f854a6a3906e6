// A daypart row of the schedule list shows its preset name whole at every
// zoom, even the longest name a preset can have: a row wider than the list
// is condensed to fit instead of being cut.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "link/reports/daypart_list.h"
#include "operations/daypart_rules.h"
#include "platform/qt/qt_surface.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"
#include "widgets/panel_palette.h"

namespace tarvo::testing {
namespace {

// The schedule page's list, where the table puts it.
constexpr int kListX = 13, kListY = 23, kListWidth = 214, kListHeight = 117;
// Rows start 5 pixels inside the list and end 5 pixels before its scroll bar.
constexpr int kRowInset = 5;
constexpr int kRowPitch = ListBox::RowPitch;
// The longest preset name the unit keeps.
constexpr const char* kLongestName = "Morning Drive-AM";
static_assert(std::char_traits<char>::length(kLongestName) == 16);

// The widest times a row can show.
DaypartInfo widestDaypart() {
    DaypartInfo d;
    d.day = 3; // "WED "
    d.startHour = 10, d.startMinute = 59, d.startSecond = 59;
    d.endHour = 23, d.endMinute = 59, d.endSecond = 59;
    return d;
}

class ScheduleListRow : public ::testing::TestWithParam<qreal> {
protected:
    ScheduleListRow() { qtApp(); }

    // The second row of the list, drawn unselected, as device pixels.
    QImage rowImage(const std::string& row) {
        platform::QtSurface pane(320, 240, GetParam());
        ListBox list(control_id::DaypartList, kListX, kListY, kListWidth, kListHeight);
        list.addItem("ALL 6:00:00 AM-7:00:00 AM, News");
        list.addItem(row.c_str());
        list.select(0);
        list.draw(pane);
        const qreal s = GetParam();
        // The first row's highlight reaches one pixel into the second row.
        const int top = kListY + kRowInset + kRowPitch + 1;
        return pane.image().copy(qRound(kListX * s), qRound(top * s), qRound((kListWidth + 12) * s),
                                 qRound((kRowPitch - 1) * s));
    }
    // The last device column of the row, left of the scroll bar, that holds the text's ink, or -1.
    int lastInkColumn(const QImage& image) const {
        const platform::Colour ink = PanelPalette::PaleCyan;
        const QRgb wanted = qRgb(ink.r, ink.g, ink.b);
        for (int x = qRound(kListWidth * GetParam()) - 1; x >= 0; --x)
            for (int y = 0; y < image.height(); ++y)
                if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) return x;
        return -1;
    }
};

TEST_P(ScheduleListRow, ShowsTheLongestPresetNameWhole) {
    const std::string row = formatDaypart(widestDaypart(), kLongestName);
    const QImage whole = rowImage(row);
    // Without its last letter the row looks different: that letter is on screen.
    EXPECT_NE(whole, rowImage(row.substr(0, row.size() - 1))) << row;
    // And it ends inside the row, before the scroll bar.
    const qreal s = GetParam();
    const int last = lastInkColumn(whole);
    ASSERT_GE(last, 0);
    EXPECT_LT(last, qRound((kListWidth - kRowInset) * s));
}

TEST_P(ScheduleListRow, AShortRowIsDrawnAsItIs) {
    // A row that fits keeps the font's natural width: the same text in a
    // wider list looks the same.
    const std::string row = "MON 6:00:00 AM-7:00:00 AM, Rock";
    platform::QtSurface narrow(320, 240, GetParam()), wide(320, 240, GetParam());
    narrow.drawText(row, {0, 0, 200, 12}, platform::TextSingleLine | platform::TextFitWidth, platform::kBlack);
    wide.drawText(row, {0, 0, 300, 12}, platform::TextSingleLine, platform::kBlack);
    EXPECT_EQ(narrow.image(), wide.image());
}

INSTANTIATE_TEST_SUITE_P(Zooms, ScheduleListRow, ::testing::Values(1.0, 2.0, 3.0),
                         [](const ::testing::TestParamInfo<qreal>& info) {
                             return "At" + std::to_string(qRound(info.param * 100));
                         });

} // namespace
} // namespace tarvo::testing
