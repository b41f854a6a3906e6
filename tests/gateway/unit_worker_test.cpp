// One UnitWorker in the test's own process, as the web front uses it: the
// status signal, jobs on the unit's thread with its panel, and the panel's
// off-screen panes kept up to date with the unit's meters.
#include <QImage>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

#include "gateway/gateway_config.h"
#include "gateway/support/gateway_process.h"
#include "gateway/support/unit_fleet.h"
#include "gateway/unit_worker.h"
#include "gateway/web/web_panel.h"
#include "panel/message_box_layout.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/meter.h"

namespace tarvo::gateway {
namespace {

using testing::UnitFleet;
using testing::waitUntil;

UnitConfig configFor(UnitFleet& fleet, const QString& name) {
    UnitConfig c;
    c.name = name;
    c.target = QStringLiteral("127.0.0.1:%1").arg(fleet.unit(name).port);
    c.linkTarget = QStringLiteral("tcp://") + c.target;
    c.passwordFile = fleet.defaultPasswordFile;
    return c;
}

// One simulated unit and its worker, not yet started.
class UnitWorkerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::ensureQtApp(); }
    // Starts the worker; whether its link came up.
    bool startConnected() {
        worker.start();
        return waitUntil([&] { return worker.status().phase == LinkPhase::Connected; });
    }

    const QString name = QStringLiteral("Studio A");
    UnitFleet fleet{QStringList{name}};
    UnitWorker worker{configFor(fleet, name), {}};
};

TEST_F(UnitWorkerTest, RunsJobsOnItsOwnThreadWithALivePanel) {
    std::atomic<int> changes{0};
    QObject::connect(&worker, &UnitWorker::statusChanged, [&](const QString& n) {
        if (n == name) ++changes;
    });
    ASSERT_TRUE(startConnected());
    ASSERT_TRUE(waitUntil([&] { return worker.status().meters.has_value(); }));
    EXPECT_GT(changes.load(), 0);

    // The meter widgets follow the unit's readings, and the panes are drawn
    // while a viewer watches the panel.
    constexpr quint64 kViewer = 1;
    constexpr int kScale = 1;
    worker.postWeb([&](WebPanel& web) { web.stream().attach(kViewer, kScale); });
    std::atomic<bool> done{false};
    std::atomic<bool> onUnitThread{false};
    std::atomic<int> target{-1};
    std::atomic<bool> drawn{false};
    QThread* testThread = QThread::currentThread();
    worker.postWeb([&](WebPanel& web) {
        onUnitThread = QThread::currentThread() != testThread;
        if (auto* meter = dynamic_cast<Meter*>(web.panel().widget(control_id::InputMeterLeft)))
            target = meter->target();
        const QImage pane = web.stream().paneImage({PaneId::Meters, 0}, kScale);
        drawn = !pane.isNull() && pane.pixel(100, 100) != pane.pixel(0, 0);
        web.stream().detach(kViewer);
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done.load(); }));
    EXPECT_TRUE(onUnitThread.load());
    EXPECT_GT(target.load(), 0); // bars start at 0; the unit's programme is far above
    EXPECT_LE(target.load(), 63);
    EXPECT_TRUE(drawn.load());
    worker.stop();
    EXPECT_EQ(worker.status().phase, LinkPhase::Connected); // the last published state stays readable
}

TEST_F(UnitWorkerTest, WhatComesWhileItsThreadWaitsRunsAfterTheWait) {
    ASSERT_TRUE(startConnected());

    // A job that waits in a message box's loop until a later web call ends
    // the wait; a release asked for between them must not run inside it.
    std::atomic<bool> waiting{false};
    std::atomic<bool> endWait{false};
    std::atomic<int> phaseAfterWait{-1};
    worker.post([&](Panel& panel) {
        waiting = true;
        panel.windows()->runNestedLoopUntil([&] { return endWait.load(); });
        phaseAfterWait = static_cast<int>(worker.status().phase);
    });
    ASSERT_TRUE(waitUntil([&] { return waiting.load(); }));
    worker.release(5);
    worker.postWeb([&](WebPanel&) { endWait = true; });
    ASSERT_TRUE(waitUntil([&] { return phaseAfterWait.load() >= 0; }));
    EXPECT_EQ(phaseAfterWait.load(), static_cast<int>(LinkPhase::Connected));
    EXPECT_TRUE(waitUntil([&] { return worker.status().phase == LinkPhase::Released; }));
    worker.stop();
}

TEST_F(UnitWorkerTest, StopsWhileAQuestionIsOpenOnThePanel) {
    ASSERT_TRUE(startConnected());
    std::atomic<bool> asking{false};
    std::atomic<int> answer{-1};
    worker.post([&](Panel& panel) {
        asking = true;
        std::string text;
        answer = panel.box().ask(text, "Leave the unit?", kMessageOkCancel, 0);
    });
    ASSERT_TRUE(waitUntil([&] { return asking.load(); }));
    worker.stop(); // returns: nobody will answer the question
    EXPECT_NE(answer.load(), -1);
}

} // namespace
} // namespace tarvo::gateway
