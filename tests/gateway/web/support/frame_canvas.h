#pragma once
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <map>
#include <vector>

#include "gateway/web/panel_frame.h"

namespace tarvo::testing {

// What a browser shows: each pane's picture, painted from frames the way
// the page paints its canvases.
class FrameCanvas {
public:
    explicit FrameCanvas(int scale) : scale_(scale) {}

    // False for bytes that are no frame of this scale (or a PNG that does
    // not fit); nothing of such a frame is painted.
    bool apply(const QByteArray& bytes) {
        const auto frame = gateway::decodePanelFrame(bytes);
        if (!frame || frame->scale != scale_) return false;
        std::vector<QImage> parts;
        for (const gateway::FramePatch& patch : frame->patches) {
            QImage part;
            if (!part.loadFromData(patch.png, "PNG")) return false;
            if (part.width() != patch.rect.width() * scale_ || part.height() != patch.rect.height() * scale_)
                return false;
            parts.push_back(part);
        }
        for (size_t i = 0; i < parts.size(); ++i) paint(frame->patches[i], parts[i]);
        ++frames_;
        return true;
    }
    QImage pane(PaneId pane, int block = 0) const {
        auto it = panes_.find({pane, block});
        return it == panes_.end() ? QImage() : it->second;
    }
    int frames() const { return frames_; }
    int patches() const { return patches_; }

private:
    void paint(const gateway::FramePatch& patch, const QImage& part) {
        const bool block = patch.pane.pane == PaneId::Block;
        QImage& canvas = panes_[patch.pane];
        if (canvas.isNull()) {
            canvas = QImage((block ? 326 : 320) * scale_, (block ? 225 : 240) * scale_, QImage::Format_RGB32);
            canvas.fill(Qt::magenta); // never drawn: shows as a difference
        }
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(patch.rect.x() * scale_, patch.rect.y() * scale_, part);
        ++patches_;
    }

    int scale_;
    int frames_ = 0;
    int patches_ = 0;
    std::map<gateway::PaneRef, QImage> panes_;
};

// An image as the frames carry it (opaque, no device pixel ratio), for comparing.
inline QImage asSent(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    out.setDevicePixelRatio(1.0);
    return out;
}

} // namespace tarvo::testing
