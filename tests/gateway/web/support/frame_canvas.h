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

    // False for bytes that are no frame of this scale (or a PNG that is not
    // its atlas's size); nothing of such a frame is painted.
    bool apply(const QByteArray& bytes) {
        const auto frame = gateway::decodePanelFrame(bytes);
        if (!frame || frame->scale != scale_) return false;
        std::vector<QImage> atlases;
        for (const gateway::PanePicture& picture : frame->pictures) {
            QImage atlas;
            if (!atlas.loadFromData(picture.png, "PNG")) return false;
            if (atlas.size() != picture.atlasSize * scale_) return false;
            atlases.push_back(atlas);
        }
        for (size_t i = 0; i < atlases.size(); ++i) paint(frame->pictures[i], atlases[i]);
        ++frames_;
        pictures_ += static_cast<int>(atlases.size());
        return true;
    }
    QImage pane(PaneId pane, int block = 0) const {
        auto it = panes_.find({pane, block});
        return it == panes_.end() ? QImage() : it->second;
    }
    int frames() const { return frames_; }
    // Atlases decoded, and rectangles painted from them.
    int pictures() const { return pictures_; }
    int patches() const { return patches_; }

private:
    // Each entry copied out of the atlas at the same size, as the page's drawImage does.
    void paint(const gateway::PanePicture& picture, const QImage& atlas) {
        const bool block = picture.pane.pane == PaneId::Block;
        QImage& canvas = panes_[picture.pane];
        if (canvas.isNull()) {
            canvas = QImage((block ? 326 : 320) * scale_, (block ? 225 : 240) * scale_, QImage::Format_RGB32);
            canvas.fill(Qt::magenta); // never drawn: shows as a difference
        }
        QPainter p(&canvas);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const gateway::AtlasEntry& e : picture.entries) {
            const QRect source(e.atlas.topLeft() * scale_, e.atlas.size() * scale_);
            p.drawImage(e.pane * scale_, atlas, source);
            ++patches_;
        }
    }

    int scale_;
    int frames_ = 0;
    int pictures_ = 0;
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
