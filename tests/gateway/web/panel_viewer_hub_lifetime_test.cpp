/*
 * Checks what happens between a hub, which serves viewers on a server, and a unit's panel stream,
 * which is reached only by calls handed to the unit's thread. Such a call can run after the hub
 * that made it has gone, and one stream can serve several hubs at once. Each test therefore sets
 * up a second server with its own hub on the same unit as the fixture's. Viewers are counted both
 * at the hub and at the stream, as the two can differ for a while.
 */
#include <gtest/gtest.h>

#include <QHttpServer>
#include <QSemaphore>

#include "gateway/web/panel_stream.h"
#include "gateway/web/support/web_server_fixture.h"
#include "gateway/web/web_panel.h"

namespace tarvo::testing {
namespace {

using namespace tarvo::gateway;

// A hub that goes while its calls still wait on a unit's thread.
class HubLifetime : public WebServerFixture {};

TEST_F(HubLifetime, AnAttachThatRunsAfterTheHubWentTouchesNothing) {
    FakeFleet noUnits;
    auto second = std::make_unique<QHttpServer>();
    auto lateHub = std::make_unique<PanelViewerHub>(unit, &WebServerFixture::admit);
    auto lateFeed = std::make_unique<FleetFeed>(noUnits, &WebServerFixture::admit);
    auto lateSockets = serveFeeds(*second, *lateHub, *lateFeed);
    const quint16 secondPort = second->listen(QHostAddress::LocalHost, 0);
    ASSERT_NE(secondPort, 0);

    // The unit's thread is busy until the hub has gone.
    QSemaphore busy;
    // Has to be posted before the viewer connects, so that the viewer's attach waits behind it.
    // The semaphore is held by reference; release() below lets this call end, and the later run()
    // is waited for before the semaphore goes out of scope.
    unit.post(kUnit, [&busy](WebPanel&) { busy.acquire(); });
    auto viewer = std::make_unique<TestClient>(QStringLiteral("http://127.0.0.1:%1").arg(secondPort));
    viewer->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/units/Studio%20A/panel").arg(secondPort)));
    // The hub has counted the viewer, while its attach cannot have run yet on the blocked thread.
    ASSERT_TRUE(spinUntil([&] { return lateHub->viewerCount() == 1; }));
    // The sockets were made from the hub and the feed, so they go before the hub does.
    lateSockets.reset();
    lateHub.reset();
    busy.release();

    // Both start with values that the checks below refuse, so a call that did not run would fail
    // the test.
    bool wired = true;
    int viewers = -1;
    unit.run([&](WebPanel& web) {
        // QObject gives an invalid value for a property nobody set, which here means that no hub
        // was wired to the stream.
        wired = web.stream().property(PanelViewerHub::kWiredHubProperty).isValid();
        viewers = web.stream().viewerCount();
    });
    EXPECT_FALSE(wired) << "the stream was wired to a hub that had gone";
    EXPECT_EQ(viewers, 0);
}

TEST_F(HubLifetime, ANewHubIsWiredToAStreamThatAnEarlierHubWasWiredTo) {
    auto first = connectClient(panelUrl());
    // A first picture proves that the fixture's hub is wired to the stream before the second hub
    // comes.
    ASSERT_TRUE(spinUntil([&] { return first->binary.size() >= 1; }));
    FakeFleet noUnits;
    QHttpServer second;
    PanelViewerHub laterHub(unit, &WebServerFixture::admit);
    FleetFeed laterFeed(noUnits, &WebServerFixture::admit);
    const auto laterSockets = serveFeeds(second, laterHub, laterFeed);
    const quint16 secondPort = second.listen(QHostAddress::LocalHost, 0);
    TestClient viewer(QStringLiteral("http://127.0.0.1:%1").arg(secondPort));
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/units/Studio%20A/panel").arg(secondPort)));
    // The second hub needs wiring of its own: were one wired hub taken to be enough for the
    // stream, its viewer would attach and see nothing.
    EXPECT_TRUE(spinUntil([&] { return viewer.binary.size() >= 1; })) << "the second hub's viewer got no picture";
}

TEST_F(HubLifetime, TwoHubsOfOneUnitKeepTheirViewersApart) {
    auto first = connectClient(panelUrl());
    ASSERT_TRUE(spinUntil([&] { return first->binary.size() >= 1; }));
    FakeFleet noUnits;
    QHttpServer second;
    PanelViewerHub laterHub(unit, &WebServerFixture::admit);
    FleetFeed laterFeed(noUnits, &WebServerFixture::admit);
    const auto laterSockets = serveFeeds(second, laterHub, laterFeed);
    const quint16 secondPort = second.listen(QHostAddress::LocalHost, 0);
    TestClient viewer(QStringLiteral("http://127.0.0.1:%1").arg(secondPort));
    viewer.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/units/Studio%20A/panel").arg(secondPort)));
    ASSERT_TRUE(spinUntil([&] { return viewer.binary.size() >= 1; }));
    // The first hub's viewer leaves; the second hub's stays attached.
    first->socket.close();
    // Only the hub's own count; the stream hears of the leaving later, on the unit's thread.
    ASSERT_TRUE(spinUntil([&] { return hub.viewerCount() == 0; }));
    int attached = 0;
    // Asks the stream again and again, since the detach arrives in its own time. The count falls
    // from 2 to 1; a detach that also hit the other hub's viewer would bring it to 0.
    ASSERT_TRUE(spinUntil([&] {
        unit.run([&](WebPanel& web) { attached = web.stream().viewerCount(); });
        return attached == 1;
    })) << attached
        << " viewers at the stream";
    const qsizetype seen = viewer.binary.size();
    // Being counted is not enough: a key from the remaining viewer has to change the panel and
    // bring it a new picture.
    viewer.socket.sendTextMessage(QStringLiteral(R"({"type":"key","pane":"controls","key":"PageDown"})"));
    EXPECT_TRUE(spinUntil([&] { return viewer.binary.size() > seen; }));
}

} // namespace
} // namespace tarvo::testing
