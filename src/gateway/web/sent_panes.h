#pragma once
#include <QImage>
#include <QRegion>
#include <map>
#include <utility>
#include <vector>

#include "gateway/web/web_panel_windows.h"

namespace tarvo::gateway {

// What the viewers of each scale have been sent of each pane, kept so that
// only the pixels that really differ go out again: a panel often writes a
// box again of which a small part changed (a meter's whole box for a bar
// that moved a few pixels), or writes the same pixels again.
class SentPanes {
public:
    // The pane pixels within `changed` in which `now` (the pane's image at
    // scale) differs from what was sent; the whole pane when nothing of it
    // was sent at this scale yet.
    QRegion differing(const PaneRef& pane, int scale, const QImage& now, const QRegion& changed) const;
    // Notes that `rects` (pane pixels) of now went to the viewers of scale.
    void sent(const PaneRef& pane, int scale, const QImage& now, const std::vector<QRect>& rects);
    void forgetPane(const PaneRef& pane);
    void forgetScale(int scale);

private:
    using Key = std::pair<PaneRef, int>; // pane, scale
    std::map<Key, QImage> sent_;
};

} // namespace tarvo::gateway
