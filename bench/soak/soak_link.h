#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "link/link.h"
#include "platform/event_sink.h"

namespace tarvo::soak {

// Counts the link's events by id and keeps nothing else, so that a long
// session queues nothing up in the soak itself.
class EventTally final : public platform::EventSink {
public:
    void post(int32_t id, int64_t first, int64_t second) override;
    long count(int32_t id) const;

private:
    mutable std::mutex mutex_;
    std::map<int32_t, long> counts_;
};

// One unit under soak: its own Link with the link thread running, the text
// its connect takes, and the tally of what it posted.
class SoakLink {
public:
    // unit: "tcp://a.b.c.d:port", or the path of a serial device (reached as
    // COM 1 of this link alone).
    explicit SoakLink(std::string unit);
    ~SoakLink();
    SoakLink(const SoakLink&) = delete;
    SoakLink& operator=(const SoakLink&) = delete;

    // Starts the link thread: 0, or the link's code.
    int32_t start();
    Link& link() { return link_; }
    const std::string& unit() const { return unit_; }
    const std::string& connectTarget() const { return connectTarget_; }
    const EventTally& events() const { return events_; }

private:
    std::string unit_;
    std::string connectTarget_;
    EventTally events_;
    Link link_;
};

} // namespace tarvo::soak
