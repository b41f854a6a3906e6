#include "connection/connecting_animation.h"

#include "link/result_codes.h"

namespace tarvo {

ConnectingAnimation::Step ConnectingAnimation::tick() {
    if (finished_ || result_.load() != kPending) {
        finished_ = true;
        return Step::Done;
    }
    // The last step's icon would be shown only as the window closes.
    if (++shown_ < steps_) return Step::ShowIcon;
    finished_ = true;
    int32_t expected = kPending;
    return result_.compare_exchange_strong(expected, result::Timeout) ? Step::TimedOut : Step::Done;
}

} // namespace tarvo
