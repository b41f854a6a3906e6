/*
 * Checks when queued web input reaches the pane input: from the event loop, in order of
 * submission, and not while a hold exists. Each test submits inputs, spins the loop and compares
 * the lines the recorder wrote. The last two tests act from inside a delivered input, where a
 * nested event loop must let the next input through but a hold must keep it back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

#include "gateway/web/support/recording_input.h"
#include "gateway/web/web_input_queue.h"
#include "support/qt_app.h"

namespace tarvo::gateway {
namespace {

using testing::RecordingInput;
using testing::spinUntil;
using Calls = std::vector<std::string>;

WebInput down(int x, int y) { return WebInput{WebInputType::Down, {PaneId::Controls, 0}, x, y}; }
WebInput key(int code) {
    WebInput in{WebInputType::Key, {PaneId::Controls, 0}};
    in.key = code;
    return in;
}

class InputQueue : public ::testing::Test {
protected:
    InputQueue() { testing::qtApp(); }
    RecordingInput input;
    WebInputQueue queue{input};
};

TEST_F(InputQueue, InputComesFromTheEventLoopInOrder) {
    queue.submit(down(1, 2));
    queue.submit(key(keys::Enter));
    // Checked before the event loop gets a turn, so a direct call from submit would show here.
    EXPECT_TRUE(input.calls.empty()) << "nothing runs inside submit";
    ASSERT_TRUE(spinUntil([&] { return input.calls.size() == 2; }));
    EXPECT_EQ(input.calls, (Calls{"down 1 2", "key 13"}));
}

TEST_F(InputQueue, InputDuringAWaitIsHeldAndDeliveredInOrderWhenTheLastHoldEnds) {
    {
        WebInputQueue::Hold outer(queue);
        queue.submit(down(5, 6));
        {
            WebInputQueue::Hold inner(queue);
            queue.submit(key(keys::Down));
        }
        // The inner wait is over, the outer one is not: still held.
        QCoreApplication::processEvents();
        // A second turn catches a delivery that was itself posted during the first.
        QCoreApplication::processEvents();
        EXPECT_TRUE(input.calls.empty());
        EXPECT_EQ(queue.pending(), 2u);
    }
    // Submitted after the holds ended but before the loop has run, so it must still line up behind
    // the two kept inputs.
    queue.submit(key(keys::Enter));
    ASSERT_TRUE(spinUntil([&] { return input.calls.size() == 3; }));
    EXPECT_EQ(input.calls, (Calls{"down 5 6", "key 40", "key 13"}));
}

TEST_F(InputQueue, ALoopOpenedByOneInputStillReceivesTheNext) {
    // The first press opens a message box's own loop, which ends only when
    // the second press arrives; queued behind the first, it must reach it.
    bool secondSeen = false;
    bool loopEnded = false;
    input.onCall = [&](const std::string& call) {
        if (call == "down 2 2") secondSeen = true;
        if (call != "down 1 1") return;
        // Runs inside the delivery of the first press. If the queue kept the second back until
        // this returned, the spin would run out and loopEnded would stay false.
        loopEnded = spinUntil([&] { return secondSeen; });
    };
    queue.submit(down(1, 1));
    queue.submit(down(2, 2));
    ASSERT_TRUE(spinUntil([&] { return input.calls.size() == 2; }));
    EXPECT_TRUE(loopEnded);
}

TEST_F(InputQueue, AHoldTakenByADeliveredInputHoldsTheRest) {
    // A press that waits for the unit: what follows waits for it.
    input.onCall = [&](const std::string& call) {
        if (call != "down 1 1") return;
        // The hold is the difference from the test above: the loop turns here too, yet the second
        // input stays queued until the hold goes out of scope.
        WebInputQueue::Hold wait(queue);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(input.calls, (Calls{"down 1 1"})) << "the next input ran during the wait";
    };
    queue.submit(down(1, 1));
    queue.submit(key(keys::Up));
    ASSERT_TRUE(spinUntil([&] { return input.calls.size() == 2; }));
    EXPECT_EQ(input.calls.back(), "key 38");
}

} // namespace
} // namespace tarvo::gateway
