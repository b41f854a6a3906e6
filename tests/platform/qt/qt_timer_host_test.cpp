/*
 * Starts timers by number on the host and counts their callbacks while the event loop is spun by
 * hand. Callbacks arrive only while events are processed.
 */
#include "platform/qt/qt_timer_host.h"

#include <QElapsedTimer>
#include <map>

#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace tarvo::platform {
namespace {

TEST(QtTimerHost, TimersFireByIdUntilKilled) {
    tarvo::testing::qtApp();
    std::map<int, int> fired;
    QtTimerHost host([&](int id) { ++fired[id]; });
    host.setTimer(1002, 5);
    host.setTimer(1005, 1000);
    EXPECT_TRUE(host.isTimerActive(1002));
    QElapsedTimer t;
    t.start();
    while (fired[1002] < 3 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_GE(fired[1002], 3);
    EXPECT_EQ(fired[1005], 0);
    host.killTimer(1002);
    EXPECT_FALSE(host.isTimerActive(1002));
    // The 40 ms that follow are eight periods of this timer, so one still running after the kill
    // would raise the count.
    int before = fired[1002];
    t.restart();
    while (t.elapsed() < 40) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(fired[1002], before);
    EXPECT_FALSE(host.isTimerActive(4242));
    host.killTimer(4242); // unknown ids are harmless
}

} // namespace
} // namespace tarvo::platform
