/*
 * Paces what the panel draws into frames and hands them out by signal. A change reported by the
 * windows arms a one-shot timer; when it fires, the drawn region of each shown pane at each
 * watched scale is narrowed to what differs from the pixels last sent, and one message per scale
 * goes out. A new viewer gets a whole picture on attaching, and later frames only patch it. All
 * viewers of a scale share one record of sent pixels, so whatever is sent must also be entered
 * there.
 */
#include "gateway/web/panel_stream.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegion>
#include <algorithm>
#include <set>

#include "gateway/web/panel_frame.h"
#include "gateway/web/pane_atlas.h"
#include "gateway/web/rect_merge.h"
#include "platform/qt/qt_text.h"

namespace tarvo::gateway {

namespace {

constexpr int kSlackGrowth = 4;
// Beyond this the pane (at most 65535 pixels square) is one box anyway.
constexpr int kMaxSlack = 1 << 24;

// How a changed region of a pane at scale goes out: nearby rectangles
// joined, more boldly while there are too many.
std::vector<QRect> sendingRects(const QRegion& region, int scale) {
    // The slack counts pane pixels and is divided as an integer: 64 at scale 1, 32 at scale 2, 21
    // at scale 3.
    int slack = PanelStream::kJoinSlackPixels / scale;
    std::vector<QRect> rects = mergeNearby(region, slack);
    while (static_cast<int>(rects.size()) > PanelStream::kMaxRectsPerPane) {
        // Tested before the multiplication, so a slack of at most 2^24 is multiplied and the
        // result, at most 2^26, fits an int.
        if (slack > kMaxSlack) return {region.boundingRect()};
        slack *= kSlackGrowth;
        QRegion joined;
        // Going back through a region makes the boxes disjoint again, and the unchanged pixels
        // they took in now count as covered, so each round can join further.
        for (const QRect& r : rects) joined += r;
        rects = mergeNearby(joined, slack);
    }
    return rects;
}

} // namespace

PanelStream::PanelStream(Panel& panel, WebPanelWindows& windows, QObject* parent)
    : QObject(parent), panel_(panel), windows_(windows) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &PanelStream::flush);
    WebPanelWindows::Listener listener;
    listener.changed = [this](const PaneRef&) { changed(); };
    listener.blockShown = [this](int block, const std::string& title) {
        // A page makes a new canvas for it.
        sent_.forgetPane({PaneId::Block, block});
        if (!viewers_.empty()) emit noteReady(kEveryViewer, blockShownNote(block, title));
    };
    listener.blockClosed = [this](int block) {
        sent_.forgetPane({PaneId::Block, block});
        if (viewers_.empty()) return;
        QJsonObject note{{"type", "blockClosed"}, {"block", block}};
        emit noteReady(kEveryViewer, QJsonDocument(note).toJson(QJsonDocument::Compact));
    };
    windows_.setListener(std::move(listener));
    // changed() reads this clock, so it must run before the first change arrives.
    sinceFlush_.start();
}

// The listener's callbacks hold this stream, so they are taken away before it goes; the windows
// must still exist here.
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
    // The newcomer heard none of the earlier notes; they go ahead of the picture so that the page
    // knows the block windows before their pixels arrive.
    for (const auto& [block, title] : windows_.shownBlocks()) emit noteReady(viewer, blockShownNote(block, title));
    emit frameReady(viewer, scale, wholePicture(scale));
}

void PanelStream::detach(quint64 viewer) {
    auto it = viewers_.find(viewer);
    if (it == viewers_.end()) return;
    const int scale = it->second;
    viewers_.erase(it);
    // With viewers at scales 1, 2 and 2, one leaving scale 2 changes nothing for the other; only
    // the last one takes the surfaces and the sent record with it.
    const bool stillWatched =
        std::any_of(viewers_.begin(), viewers_.end(), [scale](const auto& v) { return v.second == scale; });
    if (!stillWatched) {
        windows_.removeScale(scale);
        sent_.forgetScale(scale);
    }
    if (viewers_.empty()) timer_.stop();
}

QImage PanelStream::paneImage(const PaneRef& pane, int scale) {
    ScaledPaneSurface* surface = windows_.surface(pane);
    platform::QtSurface* at = surface ? surface->at(scale) : nullptr;
    return at ? at->image() : QImage();
}

std::vector<PaneRef> PanelStream::shownPanes() const {
    std::vector<PaneRef> panes{{PaneId::Meters, 0}, {PaneId::Controls, 0}};
    for (const auto& [block, title] : windows_.shownBlocks()) panes.push_back({PaneId::Block, block});
    return panes;
}

QByteArray PanelStream::wholePicture(int scale) {
    windows_.paintPendingBlocks();
    PanelFrame frame{scale, {}};
    for (const PaneRef& pane : shownPanes()) {
        ScaledPaneSurface* surface = windows_.surface(pane);
        platform::QtSurface* at = surface ? surface->at(scale) : nullptr;
        if (!at) continue;
        // Whatever this scale had pending is in the whole picture.
        at->takeChanged();
        const platform::Size size = at->size();
        const QRect whole(0, 0, size.width, size.height);
        frame.pictures.push_back(paneAtlas(pane, at->image(), scale, {whole}));
        // The record now equals what the newcomer holds, which is what the next flush compares
        // against.
        sent_.sent(pane, scale, at->image(), {whole});
    }
    return encodePanelFrame(frame);
}

void PanelStream::changed() {
    // A running timer already covers this change, which is how a burst of changes becomes one
    // frame.
    if (viewers_.empty() || timer_.isActive()) return;
    const qint64 since = sinceFlush_.elapsed();
    // With an interval of 33 ms, a change 10 ms after the last flush waits 23 ms; one after 500 ms
    // waits 0 and goes out on the next pass of the event loop.
    timer_.start(static_cast<int>(std::max<qint64>(0, kFrameIntervalMs - since)));
}

void PanelStream::flush() {
    // attach() also calls this directly, so a timer still running would otherwise bring a second
    // flush too early.
    timer_.stop();
    sinceFlush_.restart();
    if (viewers_.empty()) return;
    windows_.paintPendingBlocks();
    std::set<int> scales;
    for (const auto& [viewer, scale] : viewers_) scales.insert(scale);
    const std::vector<PaneRef> panes = shownPanes();
    for (int scale : scales) {
        PanelFrame frame{scale, {}};
        for (const PaneRef& pane : panes) {
            ScaledPaneSurface* surface = windows_.surface(pane);
            platform::QtSurface* at = surface ? surface->at(scale) : nullptr;
            if (!at) continue;
            const QRegion drawn = at->takeChanged();
            if (drawn.isEmpty()) continue;
            const QImage& image = at->image();
            // A pane redrawn with the same pixels leaves nothing here and costs no bytes.
            const QRegion region = sent_.differing(pane, scale, image, drawn);
            if (region.isEmpty()) continue;
            const std::vector<QRect> rects = sendingRects(region, scale);
            frame.pictures.push_back(paneAtlas(pane, image, scale, rects));
            // The joined rectangles are recorded, not the region, since their unchanged pixels
            // were sent as well.
            sent_.sent(pane, scale, image, rects);
        }
        if (!frame.pictures.empty()) emit frameReady(kEveryViewer, scale, encodePanelFrame(frame));
    }
}

} // namespace tarvo::gateway
