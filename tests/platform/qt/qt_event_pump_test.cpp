/*
 * Runs events from a queue that other threads may post to through a pump into a handler on the Qt
 * main thread. The queue is made before the pump, which takes it by reference, and the handler
 * records what it receives. Since delivery depends on the event loop, the tests spin that loop
 * until the record is complete. Two of them run a nested loop under a Hold and check that events
 * stay queued until the hold ends.
 */
#include "link/link_events.h"
#include "platform/qt/qt_event_pump.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace tarvo::platform {
namespace {

// Running into the limit is not reported here, so callers must check the result afterwards.
void spinUntil(const std::function<bool()>& done, int limitMs = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < limitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(QtEventPump, DeliversEventsFromOtherThreadsInOrder) {
    tarvo::testing::qtApp();
    MainThreadEventQueue queue;
    std::vector<int64_t> seen;
    QtEventPump pump(queue, [&](const LinkEvent& e) { seen.push_back(e.first); });
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) queue.post(link_event::Value, i, 0);
    });
    // This thread runs no event loop until the poster has finished, so seen is touched by one
    // thread only.
    poster.join();
    spinUntil([&] { return seen.size() == 100; });
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(QtEventPump, HoldsEventsWhileANestedLoopRunsAndDeliversThemAfter) {
    tarvo::testing::qtApp();
    MainThreadEventQueue queue;
    std::vector<int32_t> seen;
    QtEventPump pump(queue, [&](const LinkEvent& e) { seen.push_back(e.id); });
    {
        QtEventPump::Hold hold(pump);
        QEventLoop nested;
        queue.post(link_event::Connected, 0, 0);
        queue.post(link_event::LinkLost, 0, -1);
        QTimer::singleShot(50, &nested, &QEventLoop::quit);
        nested.exec();
        EXPECT_TRUE(seen.empty()) << "an event reached the handler inside a nested loop";
    }
    spinUntil([&] { return seen.size() == 2; });
    EXPECT_EQ(seen, (std::vector<int32_t>{link_event::Connected, link_event::LinkLost}));
}

TEST(QtEventPump, AHandlerThatWaitsLeavesTheRestQueued) {
    tarvo::testing::qtApp();
    MainThreadEventQueue queue;
    std::vector<int32_t> seen;
    // The handler needs the pump that is built from it, so it reaches it through a pointer filled
    // in before the first post.
    QtEventPump* pumpPtr = nullptr;
    QtEventPump pump(queue, [&](const LinkEvent& e) {
        seen.push_back(e.id);
        if (e.id == link_event::Connected) {
            // The handler waits for the link: a nested loop under a hold.
            QtEventPump::Hold hold(*pumpPtr);
            QEventLoop nested;
            QTimer::singleShot(30, &nested, &QEventLoop::quit);
            nested.exec();
            EXPECT_EQ(seen.size(), 1u);
        }
    });
    pumpPtr = &pump;
    queue.post(link_event::Connected, 0, 0);
    queue.post(link_event::Presets, 0, 0);
    spinUntil([&] { return seen.size() == 2; });
    EXPECT_EQ(seen, (std::vector<int32_t>{link_event::Connected, link_event::Presets}));
}

} // namespace
} // namespace tarvo::platform
