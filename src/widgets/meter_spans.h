#pragma once
#include <array>
#include <cstddef>

namespace tarvo {

// Half-open stretches [from, to) along a meter's axis (pane pixels), kept
// sorted and apart: what a meter has to write again when its bar edge or
// its marker moved: the bar's edge, the marker's old and new place.
// Overlapping or touching ones are merged; there is room for kMost adds.
class MeterSpans {
public:
    struct Span {
        int from = 0;
        int to = 0;
    };
    static constexpr int kMost = 4;

    // Adds [a, b) or [b, a), whichever is ordered; nothing when empty.
    void add(int a, int b);
    // Limits every stretch to [from, to), dropping the ones left empty.
    void limitTo(int from, int to);

    int count() const { return count_; }
    const Span& operator[](int i) const { return spans_[static_cast<size_t>(i)]; }

private:
    std::array<Span, kMost> spans_{};
    int count_ = 0;
};

} // namespace tarvo
