#include "widgets/meter_spans.h"

#include <algorithm>

namespace tarvo {

void MeterSpans::add(int a, int b) {
    Span added{std::min(a, b), std::max(a, b)};
    if (added.from == added.to) return;
    if (count_ == kMost) {
        // Full: one stretch over all of them still covers what changed.
        added.from = std::min(added.from, spans_[0].from);
        added.to = std::max(added.to, spans_[static_cast<size_t>(count_ - 1)].to);
        spans_[0] = added;
        count_ = 1;
        return;
    }
    // Takes in every stretch it overlaps or touches, then goes in at its place.
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        const Span s = spans_[static_cast<size_t>(i)];
        if (s.to < added.from || s.from > added.to) {
            spans_[static_cast<size_t>(kept++)] = s;
        } else {
            added.from = std::min(added.from, s.from);
            added.to = std::max(added.to, s.to);
        }
    }
    spans_[static_cast<size_t>(kept++)] = added;
    count_ = kept;
    std::sort(spans_.begin(), spans_.begin() + count_, [](const Span& l, const Span& r) { return l.from < r.from; });
}

void MeterSpans::limitTo(int from, int to) {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        Span s = spans_[static_cast<size_t>(i)];
        s.from = std::max(s.from, from);
        s.to = std::min(s.to, to);
        if (s.from < s.to) spans_[static_cast<size_t>(kept++)] = s;
    }
    count_ = kept;
}

} // namespace tarvo
