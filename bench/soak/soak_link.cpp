#include "soak/soak_link.h"

#include "link/transport/transport_factory.h"

namespace tarvo::soak {

namespace {

constexpr std::string_view kTcpScheme = "tcp://";
constexpr int kSerialPortOfTheLink = 1;
constexpr const char* kSerialConnectTarget = "com1:";

} // namespace

void EventTally::post(int32_t id, int64_t, int64_t) {
    // The lock lets events be posted on one thread while another reads the counts.
    std::lock_guard hold(mutex_);
    ++counts_[id];
}

long EventTally::count(int32_t id) const {
    std::lock_guard hold(mutex_);
    auto found = counts_.find(id);
    return found == counts_.end() ? 0 : found->second;
}

SoakLink::SoakLink(std::string unit) : unit_(std::move(unit)) {
    link_.setEventSink(&events_);
    if (unit_.rfind(kTcpScheme, 0) == 0) {
        connectTarget_ = unit_;
        return;
    }
    connectTarget_ = kSerialConnectTarget;
    // The factory outlives this constructor, so the path is captured by value and not through the
    // object.
    const std::string device = unit_;
    link_.setTransportFactory([device](int32_t kind, const std::string& address) {
        return makeTransport(kind, address,
                             [device](int port) { return port == kSerialPortOfTheLink ? device : std::string(); });
    });
}

// The thread is stopped while the link and its event sink both still exist.
SoakLink::~SoakLink() { link_.stopThread(); }

int32_t SoakLink::start() { return link_.startThread(); }

} // namespace tarvo::soak
