#pragma once

namespace tarvo::gateway {

// The wait before the next try to reach a unit: 2 s after the first
// failure, doubling up to 60 s; back to the start after a good session.
class ReconnectBackoff {
public:
    static constexpr int kFirstMs = 2000;
    static constexpr int kLongestMs = 60000;

    // The wait before the next try; each call doubles the one after.
    int nextDelayMs();
    void reset() { nextMs_ = kFirstMs; }

private:
    int nextMs_ = kFirstMs;
};

} // namespace tarvo::gateway
