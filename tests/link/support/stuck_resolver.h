#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/transport/name_lookup.h"
#include "platform/tick_clock.h"

namespace tarvo::test {

// A name resolver that hangs, as a name service that does not answer, until
// the object goes (the lookup's thread then ends with no answer).
struct StuckResolver {
    std::shared_ptr<std::atomic<bool>> asked = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> release = std::make_shared<std::atomic<bool>>(false);

    StuckResolver() = default;
    StuckResolver(const StuckResolver&) = delete;
    StuckResolver& operator=(const StuckResolver&) = delete;
    ~StuckResolver() { release->store(true); }

    NameResolver resolver() const {
        return [asked = asked, release = release](const std::string&, uint16_t) {
            asked->store(true);
            while (!release->load()) platform::sleepMs(kPollMs);
            return std::optional<std::vector<SocketAddress>>();
        };
    }
    // Waits until the lookup has begun, at most limitMs.
    bool waitAsked(int limitMs) const {
        for (const int64_t end = platform::tickMs() + limitMs; !asked->load() && platform::tickMs() < end;)
            platform::sleepMs(kPollMs);
        return asked->load();
    }

private:
    static constexpr int kPollMs = 5;
};

} // namespace tarvo::test
