// The web front as the browser tests see it: the pages, the fleet feed of a
// fake fleet and one real unit, "Studio A", a panel on its own thread linked
// to the simulated unit. Prints "PORT <n>" once it listens on loopback.
// A page with the cookie tarvo_test_role=viewer watches only. Test-only views: GET /test/lines (what the unit received), /test/status
// (the panel's status line), /test/widget/<id> (a control's box in pane
// pixels) and /test/pane/<meters|controls>/<scale> (the pane's surface as
// drawn for that scale, PNG); POST /test/main-menu puts the panel back on
// its main menu between tests, POST /test/lose/<unit> shows a fake unit's
// link lost. It ends when its standard input closes, so a
// test runner that goes takes it (and the simulated unit) along.
#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QSocketNotifier>
#include <QWebSocket>
#include <unistd.h>
#include <cstdio>
#include <memory>

#include "gateway/web/feed_routes.h"
#include "gateway/web/feed_sockets.h"
#include "gateway/web/fleet_feed.h"
#include "gateway/web/panel_stream.h"
#include "gateway/web/panel_viewer_hub.h"
#include "gateway/web/static_files.h"
#include "gateway/web/support/fake_fleet.h"
#include "gateway/web/support/panel_thread.h"
#include "gateway/web/server/sim_unit_panel.h"
#include "gateway/web/web_panel.h"
#include "panel/panel.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"
#include "widgets/widget.h"

namespace {

using namespace tarvo;
using namespace tarvo::gateway;

constexpr int kStatusPollMs = 250;

// A page with the cookie tarvo_test_role=viewer only watches the panel;
// everyone else on loopback works it.
std::optional<ViewerRights> admit(const QWebSocket& socket) {
    const bool watch = socket.request().rawHeader("Cookie").contains("tarvo_test_role=viewer");
    return ViewerRights{watch ? QStringLiteral("viewer") : QStringLiteral("local"), !watch};
}

QHttpServerResponse json(const QJsonValue& value) {
    const QByteArray body = value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QHttpServerResponse("application/json", body);
}

PaneRef paneNamed(const QString& name) {
    return name == QLatin1String("meters") ? PaneRef{PaneId::Meters, 0} : PaneRef{PaneId::Controls, 0};
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("fleet"), QStringLiteral("Fake units besides Studio A."), QStringLiteral("n"),
                       QStringLiteral("3")});
    options.process(app);

    // Level 3: every page of the panel is open to the session.
    testing::SimProcess sim({"--level", "3"});
    if (!sim.started()) {
        std::fprintf(stderr, "the simulated unit did not start\n");
        return 1;
    }
    testing::FakeFleet fleet(options.value(QStringLiteral("fleet")).toInt());
    testing::SimUnitPanel unitSide;
    bool started = false;
    testing::PanelThread unit(QStringLiteral("Studio A"),
                              {.prepare = [&](Panel& panel, WebPanel& web) { unitSide.prepare(panel, web); },
                               .setUp = [&](Panel&, WebPanel&) { started = unitSide.start(sim.target()); },
                               .tearDown = [&](Panel&, WebPanel&) { unitSide.stop(); }});
    if (!started) {
        std::fprintf(stderr, "the panel could not log in to the simulated unit\n");
        return 1;
    }

    QHttpServer server;
    StaticFiles::serve(server);
    PanelViewerHub hub(unit, &admit);
    FleetFeed feed(fleet, &admit);
    routeFeeds(server);
    FeedSockets sockets(server, hub, feed);

    server.route("/test/lines", [&sim] {
        QJsonArray lines;
        for (const std::string& line : sim.receivedLines()) lines.append(QString::fromStdString(line));
        return json(lines);
    });
    const auto statusLine = [&unit] {
        QString text;
        unit.run([&](WebPanel& web) { text = QString::fromStdString(web.panel().statusLineText()); });
        return text;
    };
    server.route("/test/status", [&] { return json(QJsonObject{{"statusLine", statusLine()}}); });
    server.route("/test/main-menu", QHttpServerRequest::Method::Post, [&unit] {
        unit.run([](WebPanel& web) {
            web.panel().goToPage(page_id::MainMenu, PageEntry::Direct);
            web.panel().drawPanel();
        });
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
    });
    server.route("/test/lose/<arg>", QHttpServerRequest::Method::Post, [&fleet](const QString& name) {
        QJsonObject unit = QJsonDocument::fromJson(fleet.unitJson(name)).object();
        if (unit.isEmpty()) return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        unit.insert("link", QJsonObject{{"state", "lost"}, {"since", "2026-12-31T18:05:00Z"}, {"reason", "no answer"}});
        unit.insert("alarms", QJsonArray{QJsonObject{{"id", "link_down"}, {"since", "2026-12-31T18:05:00Z"}}});
        fleet.setUnit(name, QJsonDocument(unit).toJson(QJsonDocument::Compact));
        return QHttpServerResponse(QHttpServerResponse::StatusCode::NoContent);
    });
    server.route("/test/widget/<arg>", [&unit](int id) {
        QJsonObject box;
        unit.run([&](WebPanel& web) {
            if (Widget* w = web.panel().widget(id))
                box = QJsonObject{{"x", w->x()}, {"y", w->y()}, {"width", w->width()}, {"height", w->height()}};
        });
        if (box.isEmpty()) return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return json(box);
    });
    server.route("/test/pane/<arg>/<arg>", [&unit](const QString& pane, int scale) {
        QImage image;
        unit.run([&](WebPanel& web) { image = web.stream().paneImage(paneNamed(pane), scale); });
        if (image.isNull()) return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        image = image.convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1.0);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QHttpServerResponse("image/png", png);
    });

    // Studio A in the fleet, its preset as the panel's status line shows it.
    QTimer poll;
    QString shown;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString now = statusLine();
        if (now == shown) return;
        shown = now;
        fleet.setUnit(QStringLiteral("Studio A"), testing::FakeFleet::status(QStringLiteral("Studio A"), 0, now));
    });
    poll.start(kStatusPollMs);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) QCoreApplication::quit();
    });

    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    if (port == 0) return 1;
    std::printf("PORT %u\n", static_cast<unsigned>(port));
    std::fflush(stdout);
    return app.exec();
}
