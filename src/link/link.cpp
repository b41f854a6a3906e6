/*
 * Ends a Link's threads on destruction and holds the small steps for finishing requests and
 * posting events.
 */
#include "link/link.h"

#include "link/reports/link_stores.h"
#include "link/link_timing.h"
#include "platform/event_sink.h"

namespace tarvo {

Link::Link() : stores_(std::make_unique<LinkStores>()) { silence_.setLimitMs(link_timing::kSilentLink); }

Link::~Link() {
    if (state() != LinkState::Stopped) stopThread();
    // Destroying a std::thread that is still joinable would terminate the program.
    if (linkThread_.joinable()) linkThread_.join();
    if (readerThread_.joinable()) readerThread_.join();
}

void Link::finish(int32_t result) {
    if (!current_ || current_->finished) return;
    current_->result = result;
    current_->finished = true;
    // Set last, so the caller it wakes finds the result written.
    current_->done.set();
}

void Link::noteStartTime() { startTime_.store(clock().nowMs()); }

void Link::postEvent(int32_t id, int64_t first, int64_t second) {
    // Loaded once, so the pointer tested is the one used; with no sink the event is dropped.
    if (platform::EventSink* sink = eventSink_.load()) sink->post(id, first, second);
}

std::string Link::unitStyle() const {
    std::lock_guard lock(styleMutex_);
    return unitStyle_;
}

} // namespace tarvo
