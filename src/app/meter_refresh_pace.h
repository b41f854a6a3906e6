#pragma once

namespace tarvo {

// How often the meter refresh runs. While a unit is connected (or a block
// window or the panel's message box is open) it runs every 30 ms: meter
// reports only change what the next refresh draws, and the markers' glide
// uses the refresh as its clock. Once nothing can move, off-line, and a run
// of refreshes has written nothing (every marker has come to rest), it
// slows to a resting pace, so that an idle program hardly wakes; anything
// that may move the panes again brings the 30 ms back at once.
class MeterRefreshPace {
public:
    static constexpr int kActiveMs = 30;
    static constexpr int kRestingMs = 250;
    // 3 s at 30 ms: a marker that has not moved a whole pixel in that time
    // is within a pixel of its reading.
    static constexpr int kQuietRefreshesToRest = 100;

    int periodMs() const { return resting_ ? kRestingMs : kActiveMs; }
    bool resting() const { return resting_; }

    // After a refresh: whether something can still move the panes, and
    // whether the refresh wrote any pixel. Returns the new period when it
    // changes, else 0.
    int afterRefresh(bool canMove, bool wrote);
    // Something may move the panes again (a link event, a session): the new
    // period when it changes, else 0.
    int wake();

private:
    bool resting_ = false;
    int quietRefreshes_ = 0;
};

} // namespace tarvo
