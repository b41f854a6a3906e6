/*
 * Checks the brake on password guessing, first in LoginThrottle alone and then through a server's
 * login route. Failures are counted per key, and from the fifth on a key must wait. A fake clock
 * drives both levels, so waits of minutes pass without sleeping.
 */
#include "gateway/access/login_throttle.h"
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/fake_clock.h"
#include "gateway/access/support/guarded_server.h"
#include "gateway/access/support/login.h"
#include "gateway/access/support/test_accounts.h"

#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

using namespace std::chrono_literals;

// The wait is 5 s at the fifth failure and doubles with each further one: the twelfth gives 5 s
// times 128, or 640 s. The thirteenth would give 1280 s and is held at 900 s, and the fortieth
// shows that it stays there.
TEST(LoginThrottle, FiveFailuresStartAWaitThatDoublesUpToItsLongest) {
    testing::FakeClock clock;
    LoginThrottle throttle(clock.clock());
    const struct {
        int failures;
        std::chrono::seconds wait;
    } steps[] = {{1, 0s},  {2, 0s},  {3, 0s},    {4, 0s},    {5, 5s},    {6, 10s},   {7, 20s},
                 {8, 40s}, {9, 80s}, {10, 160s}, {11, 320s}, {12, 640s}, {13, 900s}, {40, 900s}};
    int done = 0;
    for (const auto& step : steps) {
        // Failures add up across the steps, and the clock stands still, so each step sees its full
        // wait.
        while (done < step.failures) {
            throttle.recordFailure("peer 192.0.2.1");
            ++done;
        }
        SCOPED_TRACE(step.failures);
        EXPECT_EQ(throttle.waitFor("peer 192.0.2.1"), std::chrono::milliseconds(step.wait));
    }
    EXPECT_EQ(throttle.waitFor("peer 192.0.2.2"), 0ms) << "another key is not held up";
}

TEST(LoginThrottle, TheWaitRunsOutAndASuccessClearsTheCount) {
    testing::FakeClock clock;
    LoginThrottle throttle(clock.clock());
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i) throttle.recordFailure("user vera");
    clock.advance(2s);
    EXPECT_EQ(throttle.waitFor("user vera"), 3s);
    clock.advance(3s);
    EXPECT_EQ(throttle.waitFor("user vera"), 0ms);
    throttle.recordSuccess("user vera");
    throttle.recordFailure("user vera");
    // Had the old count survived, this would be the sixth failure and the wait 10 s.
    EXPECT_EQ(throttle.waitFor("user vera"), 0ms) << "the count starts again after a success";
}

// The server gets a clock that shares its time with clock_, so advancing clock_ moves the server's
// throttle too.
class LoginRateLimitTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::coreApp();
        server_ =
            std::make_unique<testing::GuardedServer>(AccessControl::Options{testing::testAccounts(), clock_.clock()});
    }
    testing::HttpAnswer attempt(const QString& user, const QByteArray& password) {
        return testing::logIn(server_->url("/api/v1/login"), user, password);
    }

    testing::FakeClock clock_;
    std::unique_ptr<testing::GuardedServer> server_;
};

TEST_F(LoginRateLimitTest, RepeatedFailuresAreAnswered429WithRetryAfterAndTheLimitRecovers) {
    // The fifth failure is itself still answered 401; the wait it starts meets the next attempt.
    for (int i = 0; i < LoginThrottle::kFreeFailures; ++i) EXPECT_EQ(attempt("vera", "guess").status, 401);

    const testing::HttpAnswer held = attempt("vera", testing::passwordOf("vera"));
    EXPECT_EQ(held.status, 429) << "even the right password waits";
    EXPECT_EQ(held.header("Retry-After"), "5");
    EXPECT_EQ(held.errorCode(), "too_many_requests");

    clock_.advance(4s);
    // One second is left of the five. That the login succeeds a second later shows that attempts
    // refused with 429 neither count as failures nor prolong the wait.
    EXPECT_EQ(attempt("vera", testing::passwordOf("vera")).header("Retry-After"), "1");
    clock_.advance(1s);
    EXPECT_EQ(attempt("vera", testing::passwordOf("vera")).status, 200);
    // A success starts the count again: four more failures are free.
    for (int i = 0; i < LoginThrottle::kFreeFailures - 1; ++i) EXPECT_EQ(attempt("vera", "guess").status, 401);
    EXPECT_EQ(attempt("vera", testing::passwordOf("vera")).status, 200);
}

TEST_F(LoginRateLimitTest, GuessingAcrossUserNamesIsHeldByThePeerAddress) {
    // Each name fails once, far below its own limit, but all five failures come from one address.
    // Otto has not failed at all and is still held.
    const QString names[] = {"a1", "a2", "a3", "a4", "a5"};
    for (const QString& name : names) EXPECT_EQ(attempt(name, "guess").status, 401);
    EXPECT_EQ(attempt("otto", testing::passwordOf("otto")).status, 429);
}

} // namespace
} // namespace tarvo::gateway
