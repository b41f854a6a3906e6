/*
 * Resolves a host name to socket addresses without letting a slow name service hold the caller
 * past its limit. The blocking resolver runs on a detached thread, while the caller waits on state
 * shared with it and gives up on cancellation or at the deadline. An answer that arrives after
 * that goes into the shared state and is dropped with it.
 */
#include "link/transport/name_lookup.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <thread>

#include "platform/tick_clock.h"
#include "link/link_timing.h"

namespace tarvo {

namespace {

// What the lookup's thread and its caller share; whoever goes last frees it.
struct LookupState {
    std::mutex mutex;
    std::condition_variable answered;
    // Kept apart from addresses, because an empty addresses also stands for a finished lookup that
    // failed.
    bool done = false;
    std::optional<std::vector<SocketAddress>> addresses;
};

} // namespace

std::optional<std::vector<SocketAddress>> systemNameResolver(const std::string& host, uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return std::nullopt;
    std::vector<SocketAddress> addresses;
    for (const addrinfo* each = found; each; each = each->ai_next) {
        // Bounds the memcpy below: a longer address would overrun the storage.
        if (each->ai_addrlen > sizeof(sockaddr_storage)) continue;
        SocketAddress address;
        std::memcpy(&address.storage, each->ai_addr, each->ai_addrlen);
        address.length = each->ai_addrlen;
        addresses.push_back(address);
    }
    freeaddrinfo(found);
    if (addresses.empty()) return std::nullopt;
    return addresses;
}

NameLookupAnswer lookUpName(const std::string& host, uint16_t port, int limitMs, const std::atomic<bool>& cancelled,
                            const NameResolver& resolver) {
    NameLookupAnswer answer;
    if (cancelled.load()) {
        answer.status = NameLookupAnswer::Status::Cancelled;
        return answer;
    }
    auto state = std::make_shared<LookupState>();
    try {
        // Everything is captured by value, since the thread may still run after the caller has
        // returned.
        std::thread([state, host, port, resolver] {
            // Runs before the mutex is taken, so the caller can keep checking for cancellation
            // meanwhile.
            std::optional<std::vector<SocketAddress>> addresses = resolver(host, port);
            std::lock_guard hold(state->mutex);
            state->addresses = std::move(addresses);
            state->done = true;
            state->answered.notify_all();
        }).detach();
    } catch (...) {
        return answer; // no thread: the name cannot be looked up now
    }
    const int64_t deadline = platform::tickMs() + limitMs;
    std::unique_lock hold(state->mutex);
    // done is tested first, so an answer already in wins over a passed deadline; with limitMs 0
    // and no answer yet, the first pass times out.
    while (!state->done) {
        if (cancelled.load()) {
            answer.status = NameLookupAnswer::Status::Cancelled;
            return answer;
        }
        const int64_t left = deadline - platform::tickMs();
        if (left <= 0) {
            answer.status = NameLookupAnswer::Status::TimedOut;
            return answer;
        }
        // Setting cancelled does not notify the condition, so each sleep is capped at kStopCheck.
        state->answered.wait_for(hold, std::chrono::milliseconds(std::min<int64_t>(left, link_timing::kStopCheck)));
    }
    if (state->addresses) {
        answer.status = NameLookupAnswer::Status::Found;
        answer.addresses = std::move(*state->addresses);
    }
    return answer;
}

} // namespace tarvo
