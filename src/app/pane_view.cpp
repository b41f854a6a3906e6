/*
 * Draws a pane image at the widget's zoom and turns mouse positions back into pane pixels by
 * dividing by that same zoom. showChanged converts changed pane pixels into a widget region to
 * update; paintEvent later maps the region back to pane pixels and asks the source for the image
 * again, so no reference to it is kept between paints.
 */
#include "app/pane_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/merged_rectangles.h"
#include "platform/qt/qt_banded_paint.h"

namespace tarvo {

namespace {

// Pane pixels a repaint may take in beyond what changed to save a
// rectangle: a rectangle costs about as much as this many pixels.
constexpr int kMergeSlackPixels = 1024;

} // namespace

PaneView::PaneView(PaneEvent identity, ImageSource image, PaneInput& input, QWidget* parent)
    : QWidget(parent), identity_(identity), image_(std::move(image)), input_(input) {
    // Qt no longer clears the background before a paint, so paintEvent has to cover the whole
    // region it is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setZoom(1.0);
}

void PaneView::setZoom(double zoom) {
    zoom_ = zoom;
    setFixedSize(qRound(320 * zoom), qRound(240 * zoom));
    update();
}

QPoint PaneView::toPane(QPointF p) const {
    // The casts drop the fraction: at zoom 1.5, position 100 is pane pixel 66. Nothing is clamped,
    // so a drag beyond the widget can give coordinates outside the pane.
    return QPoint(static_cast<int>(p.x() / zoom_), static_cast<int>(p.y() / zoom_));
}

void PaneView::showChanged(const QRegion& panePixels) {
    showChanged(std::span<const QRect>(panePixels.begin(), panePixels.end()));
}

void PaneView::showChanged(std::span<const QRect> panePixels) {
    QRegion area;
    // Rounds outward so that partly covered widget pixels are repainted too: at zoom 1.5, pane
    // pixel 1 spans 1.5 to 3 and the rectangle covers 1 to 3.
    for (const QRect& box : mergedRectangles(panePixels, kMergeSlackPixels))
        area += QRectF(box.x() * zoom_, box.y() * zoom_, box.width() * zoom_, box.height() * zoom_).toAlignedRect();
    if (!area.isEmpty()) update(area);
}

void PaneView::paintEvent(QPaintEvent* e) {
    const QImage& image = image_();
    const qreal ratio = image.devicePixelRatio();
    const QRect pane(QPoint(0, 0), image.deviceIndependentSize().toSize());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the pane pixels under the area to repaint, each drawn whole: at a
    // zoom like 150 % the painter's clip trims what lies outside.
    for (const QRect& box : e->region()) {
        // Rounding outward can reach past the last pane pixel, hence the cut to the pane.
        const QRect part =
            QRectF(box.x() / zoom_, box.y() / zoom_, box.width() / zoom_, box.height() / zoom_).toAlignedRect() & pane;
        if (part.isEmpty()) continue;
        // The target is in widget units and the source in the image's own pixels: with an image
        // ratio of 2, pane x 10 is read from 20.
        platform::drawImageInBands(
            painter, QRectF(part.x() * zoom_, part.y() * zoom_, part.width() * zoom_, part.height() * zoom_), image,
            QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio),
            devicePixelRatioF());
    }
}

void PaneView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    QPoint p = toPane(e->position());
    input_.leftButtonDown(identity_, p.x(), p.y());
}

void PaneView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    QPoint p = toPane(e->position());
    input_.leftButtonUp(identity_, p.x(), p.y());
}

void PaneView::mouseMoveEvent(QMouseEvent* e) {
    QPoint p = toPane(e->position());
    input_.mouseMove(identity_, p.x(), p.y(), e->buttons() & Qt::LeftButton);
}

void PaneView::wheelEvent(QWheelEvent* e) {
    int amount = e->angleDelta().y();
    // A purely sideways turn counts as well; the vertical amount wins when both are present.
    if (amount == 0) amount = e->angleDelta().x();
    input_.wheel(identity_, amount);
}

int unitKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_PageUp: return keys::PageUp;
    case Qt::Key_PageDown: return keys::PageDown;
    case Qt::Key_Left: return keys::Left;
    case Qt::Key_Up: return keys::Up;
    case Qt::Key_Right: return keys::Right;
    case Qt::Key_Down: return keys::Down;
    case Qt::Key_Insert: return keys::Insert;
    case Qt::Key_Delete: return keys::Delete;
    default: return 0;
    }
}

} // namespace tarvo
