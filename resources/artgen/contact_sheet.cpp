// A sheet of every bitmap at 1x and 2x, labelled with its id and size, and the
// icons, for judging the artwork by eye.

#include "paint_kit.h"
#include "render.h"
#include "resources/bitmap_ids.h"
#include "resources/icon_ids.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace tarvo::artgen {

namespace {

struct Cell {
    QString label;
    std::vector<QImage> images; // shown side by side
};

// The width is fixed, while the height follows from the number of rows.
constexpr int kSheetWidth = 1700;
constexpr int kGap = 14;
constexpr int kLabelHeight = 16;

// Each image adds its width plus a 6 pixel gap, and the last gap is taken off again. An 18x18
// bitmap shown at 18, 36 and 72 pixels gives 138 by 72 + 16 = 88.
QSize cellSize(const Cell& c) {
    int w = 0, h = 0;
    for (const QImage& img : c.images) {
        w += img.width() + 6;
        h = std::max(h, img.height());
    }
    return QSize(std::max(w - 6, 60), h + kLabelHeight);
}

} // namespace

// Works in two passes, because the sheet image can only be created once the layout has given its
// height. Cells and positions share an index.
QImage renderContactSheet() {
    std::vector<Cell> cells;
    for (const res::BitmapInfo& b : res::kBitmaps) {
        Cell c{QStringLiteral("%1  %2x%3").arg(b.id).arg(b.width).arg(b.height), {}};
        const QImage one = renderBitmap(b.id, 1);
        c.images.push_back(one);
        c.images.push_back(renderBitmap(b.id, 2));
        // Fast transformation repeats whole pixels, where smooth scaling would blur them.
        if (b.width <= 60 && b.height <= 60) // 1x magnified, to judge the pixels
            c.images.push_back(one.scaled(one.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        cells.push_back(std::move(c));
    }
    Cell app{QStringLiteral("icon %1").arg(res::kAppIcon), {}};
    for (int s : res::kAppIconSizes) app.images.push_back(renderAppIcon(s));
    cells.push_back(std::move(app));
    // The ids in this caption are typed in, so a change to kConnectingIcons has to be repeated
    // here.
    Cell conn{QStringLiteral("connecting 176 180 179 178 177"), {}};
    for (int id : res::kConnectingIcons) conn.images.push_back(renderConnectingIcon(id));
    cells.push_back(std::move(conn));

    // Flow layout.
    std::vector<QPoint> pos;
    int x = kGap, y = kGap, rowH = 0;
    for (const Cell& c : cells) {
        const QSize s = cellSize(c);
        // The second test stops a cell wider than the sheet from wrapping when it is already first
        // in its row, which would leave an empty row.
        if (x + s.width() > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        pos.push_back(QPoint(x, y));
        x += s.width() + kGap;
        rowH = std::max(rowH, s.height());
    }
    // After the loop y is still the top of the last row, so that row's height has to be added.
    QImage sheet(kSheetWidth, y + rowH + kGap, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(58, 60, 64));
    QPainter p(&sheet);
    p.setFont(artFont(11, false));
    for (size_t i = 0; i < cells.size(); ++i) {
        int cx = pos[i].x();
        for (const QImage& img : cells[i].images) {
            p.drawImage(cx, pos[i].y(), img);
            cx += img.width() + 6;
        }
        p.setPen(QColor(230, 230, 230));
        // Cell height less the label height is the tallest image, so the caption starts 2 pixels
        // below it.
        p.drawText(QRect(pos[i].x(), pos[i].y() + cellSize(cells[i]).height() - kLabelHeight + 2, 400, kLabelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, cells[i].label);
    }
    return sheet;
}

} // namespace tarvo::artgen
