#pragma once
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <map>

#include "gateway/web/panel_frame.h"

namespace tarvo::testing {

// What a browser shows: each pane's picture, painted from frames the way
// the page paints its canvases.
class FrameCanvas {
public:
    explicit FrameCanvas(int scale) : scale_(scale) {}

    // False for bytes that are no frame of this scale (or a PNG that does not fit).
    bool apply(const QByteArray& bytes) {
        const auto frame = gateway::decodePanelFrame(bytes);
        if (!frame || frame->scale != scale_) return false;
        QImage part;
        if (!part.loadFromData(frame->png, "PNG")) return false;
        if (part.width() != frame->rect.width() * scale_ || part.height() != frame->rect.height() * scale_)
            return false;
        const bool block = frame->pane.pane == PaneId::Block;
        QImage& canvas = panes_[frame->pane];
        if (canvas.isNull()) {
            canvas = QImage((block ? 326 : 320) * scale_, (block ? 225 : 240) * scale_, QImage::Format_RGB32);
            canvas.fill(Qt::magenta); // never drawn: shows as a difference
        }
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(frame->rect.x() * scale_, frame->rect.y() * scale_, part);
        ++frames_;
        return true;
    }
    QImage pane(PaneId pane, int block = 0) const {
        auto it = panes_.find({pane, block});
        return it == panes_.end() ? QImage() : it->second;
    }
    int frames() const { return frames_; }

private:
    int scale_;
    int frames_ = 0;
    std::map<gateway::PaneRef, QImage> panes_;
};

// An image as the frames carry it (opaque, no device pixel ratio), for comparing.
inline QImage asSent(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1.0);
    return out;
}

} // namespace tarvo::testing
