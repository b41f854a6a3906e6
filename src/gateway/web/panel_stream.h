#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <map>
#include <vector>

#include "gateway/web/sent_panes.h"
#include "gateway/web/web_panel_windows.h"

namespace tarvo {
class Panel;
}

namespace tarvo::gateway {

// Turns what the panel draws into frames for the viewers of one unit, on
// the unit's thread. Each viewer watches at a scale of its own (1, 2 or 3);
// the panes are kept at exactly the scales watched, and nothing is drawn or
// sent while nobody watches. A new viewer first gets the whole picture;
// after that every viewer of a scale gets the changed rectangles of all
// panes in one frame, each pane's packed into one picture, at most
// kFramesPerSecond times a second, changes in between merged.
class PanelStream final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFramesPerSecond = 30;
    static constexpr int kFrameIntervalMs = 1000 / kFramesPerSecond;
    // Changed rectangles are joined while that adds at most this many
    // unchanged pixels at scale 1 (a rectangle's table entry and its edges
    // in the atlas cost about as much), a share of it at finer scales ...
    static constexpr int kJoinSlackPixels = 64;
    // ... and a pane changed in more places than this is joined further.
    static constexpr int kMaxRectsPerPane = 64;
    // Frames and notes for every viewer of a scale carry this viewer id.
    static constexpr quint64 kEveryViewer = 0;

    PanelStream(Panel& panel, WebPanelWindows& windows, QObject* parent = nullptr);
    ~PanelStream() override;

    void attach(quint64 viewer, int scale);
    void detach(quint64 viewer);
    int viewerCount() const { return static_cast<int>(viewers_.size()); }
    // The picture of a pane at a scale that is watched (null otherwise), as sent.
    QImage paneImage(const PaneRef& pane, int scale);

signals:
    // A frame (a message, see panel_frame.h) for viewer, or for every viewer
    // of scale when viewer is kEveryViewer.
    void frameReady(quint64 viewer, int scale, const QByteArray& frame);
    // A JSON text for viewer (or every viewer): a block window shown or closed.
    void noteReady(quint64 viewer, const QByteArray& json);

private:
    void changed();
    void flush();
    QByteArray wholePicture(int scale);
    // The panes a frame covers: the main window's and the block windows shown.
    std::vector<PaneRef> shownPanes() const;
    static QByteArray blockShownNote(int block, const std::string& title);

    Panel& panel_;
    WebPanelWindows& windows_;
    std::map<quint64, int> viewers_; // viewer -> scale
    SentPanes sent_;
    QTimer timer_;
    QElapsedTimer sinceFlush_;
};

} // namespace tarvo::gateway
