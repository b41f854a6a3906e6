#pragma once
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <span>

#include "panel/pane_input.h"

namespace tarvo {

// Shows one 320 x 240 pane image at the window's zoom and hands the user's
// input on in pane pixels. Keys are not taken here: the main window takes
// them for both panes.
class PaneView final : public QWidget {
    Q_OBJECT
public:
    using ImageSource = std::function<const QImage&()>;

    PaneView(PaneEvent identity, ImageSource image, PaneInput& input, QWidget* parent);

    void setZoom(double zoom);
    // Repaints the part of the view that shows these pane pixels.
    void showChanged(const QRegion& panePixels);
    // The same for rectangles that may overlap.
    void showChanged(std::span<const QRect> panePixels);
    double zoom() const { return zoom_; }
    QPoint toPane(QPointF p) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;

private:
    PaneEvent identity_;
    ImageSource image_;
    PaneInput& input_;
    double zoom_ = 1.0;
};

// The unit's key code for a Qt key, or 0 when the panel has no use for it.
int unitKeyCode(int qtKey);

} // namespace tarvo
