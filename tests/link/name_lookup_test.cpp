// Name lookups whose answer is late, never comes, or is not wanted any more.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "link/transport/name_lookup.h"

namespace tarvo {
namespace {

// A resolver that answers only once the test lets it, and says when it was asked.
struct HeldResolver {
    // Held through a shared_ptr by the test and by each resolver made from it, so a lookup thread
    // that outlives the test body still has a mutex to lock. The flags are guarded by mutex and
    // only go from false to true.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool asked = false;
        bool released = false;
        bool answered = false;
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    // The lambda captures a copy of the shared_ptr and not this, so it stays usable after the
    // HeldResolver is gone.
    NameResolver resolver() const {
        return [shared = shared](const std::string&, uint16_t port) -> std::optional<std::vector<SocketAddress>> {
            std::unique_lock hold(shared->mutex);
            shared->asked = true;
            shared->changed.notify_all();
            // Waiting gives the mutex up, which lets waitAsked and releaseAndWaitAnswered take it
            // meanwhile. If released is already set, the resolver passes straight through.
            shared->changed.wait(hold, [&] { return shared->released; });
            SocketAddress address;
            auto* in = reinterpret_cast<sockaddr_in*>(&address.storage);
            in->sin_family = AF_INET;
            in->sin_port = htons(port);
            in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.length = sizeof(sockaddr_in);
            shared->answered = true;
            shared->changed.notify_all();
            return std::vector<SocketAddress>{address};
        };
    }
    void waitAsked() const {
        std::unique_lock hold(shared->mutex);
        shared->changed.wait(hold, [&] { return shared->asked; });
    }
    // Needs a lookup that has asked or will still ask; otherwise answered is never set and the
    // wait does not end.
    void releaseAndWaitAnswered() const {
        std::unique_lock hold(shared->mutex);
        shared->released = true;
        shared->changed.notify_all();
        shared->changed.wait(hold, [&] { return shared->answered; });
    }
};

TEST(NameLookup, AnAnswerAfterTheLimitIsDroppedSafely) {
    HeldResolver held;
    std::atomic<bool> cancelled{false};
    {
        // The resolver is held and cancelled stays false, so only the 50 ms limit can end this
        // call.
        const NameLookupAnswer answer = lookUpName("unit", 23, 50, cancelled, held.resolver());
        EXPECT_EQ(answer.status, NameLookupAnswer::Status::TimedOut);
        EXPECT_TRUE(answer.addresses.empty());
    }
    // The caller has gone; the late answer lands in what only the lookup's
    // thread still holds (a sanitizer build sees any use of freed memory).
    held.releaseAndWaitAnswered();
}

TEST(NameLookup, ACancelEndsTheWaitForALookupThatHangs) {
    HeldResolver held;
    std::atomic<bool> cancelled{false};
    NameLookupAnswer answer;
    std::thread caller([&] { answer = lookUpName("unit", 23, 600000, cancelled, held.resolver()); });
    // Without this wait the cancel could come before the lookup has begun, which is the case the
    // next test covers. The join below also orders the write of answer before its read here.
    held.waitAsked();
    cancelled.store(true);
    caller.join(); // ten minutes of limit, ended by the cancel
    EXPECT_EQ(answer.status, NameLookupAnswer::Status::Cancelled);
    held.releaseAndWaitAnswered();
}

TEST(NameLookup, FoundNotFoundAndAlreadyCancelled) {
    std::atomic<bool> cancelled{false};
    const NameLookupAnswer found = lookUpName("localhost", 2323, 5000, cancelled);
    ASSERT_EQ(found.status, NameLookupAnswer::Status::Found);
    ASSERT_FALSE(found.addresses.empty());
    for (const SocketAddress& address : found.addresses) {
        ASSERT_TRUE(address.family() == AF_INET || address.family() == AF_INET6);
        // Both port fields are in network byte order, hence the ntohs before comparing with 2323.
        const uint16_t port = address.family() == AF_INET
                                  ? reinterpret_cast<const sockaddr_in*>(&address.storage)->sin_port
                                  : reinterpret_cast<const sockaddr_in6*>(&address.storage)->sin6_port;
        EXPECT_EQ(ntohs(port), 2323);
    }

    // The .invalid domain is reserved and never resolves. Depending on the machine's name service
    // the lookup may fail or run out of time, so just the two wrong outcomes are excluded.
    const NameLookupAnswer missing = lookUpName("nosuchhost.invalid", 23, 5000, cancelled);
    EXPECT_NE(missing.status, NameLookupAnswer::Status::Found);
    EXPECT_NE(missing.status, NameLookupAnswer::Status::Cancelled);

    // A flag set before the call wins even for a name that was found a moment ago.
    cancelled.store(true);
    EXPECT_EQ(lookUpName("localhost", 23, 5000, cancelled).status, NameLookupAnswer::Status::Cancelled);
}

} // namespace
} // namespace tarvo
