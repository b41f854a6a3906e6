#include "gateway/web/panel_stream.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegion>
#include <algorithm>
#include <set>

#include "gateway/web/panel_frame.h"
#include "gateway/web/rect_merge.h"
#include "platform/qt/qt_text.h"

namespace tarvo::gateway {

PanelStream::PanelStream(Panel& panel, WebPanelWindows& windows, QObject* parent)
    : QObject(parent), panel_(panel), windows_(windows) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PanelStream::flush);
    WebPanelWindows::Listener listener;
    listener.changed = [this](const PaneRef&) { changed(); };
    listener.blockShown = [this](int block, const std::string& title) {
        if (!viewers_.empty()) emit noteReady(kEveryViewer, blockShownNote(block, title));
    };
    listener.blockClosed = [this](int block) {
        if (viewers_.empty()) return;
        QJsonObject note{{"type", "blockClosed"}, {"block", block}};
        emit noteReady(kEveryViewer, QJsonDocument(note).toJson(QJsonDocument::Compact));
    };
    windows_.setListener(std::move(listener));
    sinceFlush_.start();
}

PanelStream::~PanelStream() { windows_.setListener({}); }

QByteArray PanelStream::blockShownNote(int block, const std::string& title) {
    QJsonObject note{{"type", "block"}, {"block", block}, {"title", platform::fromCp1252(title)}};
    return QJsonDocument(note).toJson(QJsonDocument::Compact);
}

void PanelStream::attach(quint64 viewer, int scale) {
    scale = std::clamp(scale, kMinScale, kMaxScale);
    // What the others have not been sent yet goes to them first.
    flush();
    viewers_[viewer] = scale;
    windows_.addScale(scale); // draws the whole panel at a new scale
    for (const auto& [block, title] : windows_.shownBlocks()) emit noteReady(viewer, blockShownNote(block, title));
    emit framesReady(viewer, scale, wholePicture(scale));
}

void PanelStream::detach(quint64 viewer) {
    auto it = viewers_.find(viewer);
    if (it == viewers_.end()) return;
    const int scale = it->second;
    viewers_.erase(it);
    const bool stillWatched =
        std::any_of(viewers_.begin(), viewers_.end(), [scale](const auto& v) { return v.second == scale; });
    if (!stillWatched) windows_.removeScale(scale);
    if (viewers_.empty()) timer_.stop();
}

QImage PanelStream::paneImage(const PaneRef& pane, int scale) {
    ScaledPaneSurface* surface = windows_.surface(pane);
    platform::QtSurface* at = surface ? surface->at(scale) : nullptr;
    return at ? at->image() : QImage();
}

QList<QByteArray> PanelStream::wholePicture(int scale) {
    windows_.paintPendingBlocks();
    QList<QByteArray> frames;
    std::vector<PaneRef> panes{{PaneId::Meters, 0}, {PaneId::Controls, 0}};
    for (const auto& [block, title] : windows_.shownBlocks()) panes.push_back({PaneId::Block, block});
    for (const PaneRef& pane : panes) {
        ScaledPaneSurface* surface = windows_.surface(pane);
        platform::QtSurface* at = surface ? surface->at(scale) : nullptr;
        if (!at) continue;
        // Whatever this scale had pending is in the whole picture.
        at->takeChanged();
        const platform::Size size = at->size();
        frames.push_back(encodePanelFrame(pane, QRect(0, 0, size.width, size.height), scale, at->image()));
    }
    return frames;
}

void PanelStream::changed() {
    if (viewers_.empty() || timer_.isActive()) return;
    const qint64 since = sinceFlush_.elapsed();
    timer_.start(static_cast<int>(std::max<qint64>(0, kFrameIntervalMs - since)));
}

void PanelStream::flush() {
    timer_.stop();
    sinceFlush_.restart();
    if (viewers_.empty()) return;
    windows_.paintPendingBlocks();
    std::set<int> scales;
    for (const auto& [viewer, scale] : viewers_) scales.insert(scale);
    std::vector<PaneRef> panes{{PaneId::Meters, 0}, {PaneId::Controls, 0}};
    for (const auto& [block, title] : windows_.shownBlocks()) panes.push_back({PaneId::Block, block});
    for (int scale : scales) {
        QList<QByteArray> frames;
        for (const PaneRef& pane : panes) {
            ScaledPaneSurface* surface = windows_.surface(pane);
            platform::QtSurface* at = surface ? surface->at(scale) : nullptr;
            if (!at) continue;
            const QRegion region = at->takeChanged();
            if (region.isEmpty()) continue;
            const std::vector<QRect> rects = mergeNearby(region, kJoinSlackPixels);
            if (static_cast<int>(rects.size()) > kMaxRectsPerPane) {
                frames.push_back(encodePanelFrame(pane, region.boundingRect(), scale, at->image()));
                continue;
            }
            for (const QRect& r : rects) frames.push_back(encodePanelFrame(pane, r, scale, at->image()));
        }
        if (!frames.isEmpty()) emit framesReady(kEveryViewer, scale, frames);
    }
}

} // namespace tarvo::gateway
