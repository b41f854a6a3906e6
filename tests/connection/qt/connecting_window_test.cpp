/*
 * Drives connection attempts through ConnectFlow with the Qt connecting window and a fake session,
 * and checks what the window shows, when the attempt is given up and when the window goes away. An
 * attempt runs to its end inside connectByName, so a test can look at the live window only from a
 * callback, either whileOpening or the password source. The session's whileOpening hook has to
 * spin the event loop itself, because the window's animation and time limit advance only there.
 */
#include "connection/qt/connecting_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include "connection/connect_flow.h"
#include "connection/connection_database.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"
#include "connection/qt/qt_connect_ui.h"
#include "support/fake_connect.h"
#include "link/result_codes.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

// Keeps the event loop running for ms, as the main thread's waits for the link do.
void runEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Rig {
    // session is built from log, and flow from session and ui, so those members must be declared
    // first. The application object is requested only in the body, after ui exists, so
    // constructing ui must not create a widget.
    Rig() : session(log), flow(session, ui) {
        tarvo::testing::qtApp();
        db.add("Unit", "", "pw", 1, true, "127.0.0.1:1", "");
        db.add("Ask", "", "", 1, true, "127.0.0.1:1", "");
    }
    tarvo::testing::Log log;
    std::vector<std::string> messages;
    QtConnectUi ui{nullptr, [this](std::string_view t, std::string_view c, QWidget*) {
                       messages.push_back(std::string(c) + ": " + std::string(t));
                   }};
    tarvo::testing::FakeSession session;
    ConnectFlow flow;
    ConnectionDatabase db;
};

TEST(ConnectingWindow, ShowsTheTextAndTheIconsWhileTheAttemptRuns) {
    Rig rig;
    std::vector<int> icons;
    // An ASSERT inside a lambda leaves only the lambda; the icon list then stays empty and the
    // comparison after the attempt fails as well.
    rig.session.whileOpening = [&] {
        ConnectingWindow* window = rig.ui.connectingWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "Connecting...");
        bool text = false;
        for (QLabel* l : window->findChildren<QLabel*>())
            text = text || l->text() == "Establishing connection...Please Wait.";
        EXPECT_TRUE(text);
        EXPECT_FALSE(findControl<QLabel>(window, dialog_ids::kConnectingIcon)->pixmap().isNull());
        QElapsedTimer clock;
        clock.start();
        window->showIcon(0);
        int last = 0;
        // Sampling every 20 ms records changes only. The 1300 ms leave room for the steps at 500
        // and 1000 ms but end before one at 1500 ms, hence two ids.
        while (clock.elapsed() < 1300) {
            runEventsFor(20);
            if (window->shownIcon() != last) icons.push_back(last = window->shownIcon());
        }
    };
    rig.flow.connectByName(rig.db, "Unit");
    // Every 500 ms the next icon, starting with the first.
    EXPECT_EQ(icons, (std::vector<int>{176, 180}));
    EXPECT_EQ(rig.ui.connectingWindow(), nullptr);
    EXPECT_TRUE(rig.messages.empty());
}

TEST(ConnectingWindow, GivesUpAtTheLimitAndSaysSoOnce) {
    Rig rig;
    rig.flow.setAnimationSteps(2);
    // The open itself reports Ok, so the timeout comes from the step limit alone: two steps of 500
    // ms are over well within the 1400 ms the open takes.
    rig.session.result = result::Ok;
    rig.session.whileOpening = [&] { runEventsFor(1400); };
    rig.flow.connectByName(rig.db, "Unit");
    EXPECT_EQ(rig.messages, std::vector<std::string>{"Connect: Timeout waiting for response from Tarvo."});
    EXPECT_EQ(rig.session.session, result::Timeout);
    // An open that succeeds too late is still undone, with the logout sent before the disconnect.
    EXPECT_EQ(rig.log, (tarvo::testing::Log{"openSession", "logout", "disconnect"}));
}

TEST(ConnectingWindow, CancelledPasswordClosesTheWindow) {
    Rig rig;
    // Ask has no stored password, so the flow asks for one while the window is already up. The
    // nullopt stands for Cancel, and openSession must then not be reached.
    rig.ui.setPasswordSource([&]() -> std::optional<std::string> {
        EXPECT_NE(rig.ui.connectingWindow(), nullptr);
        return std::nullopt;
    });
    rig.flow.connectByName(rig.db, "Ask");
    EXPECT_EQ(rig.ui.connectingWindow(), nullptr);
    EXPECT_EQ(rig.session.opens, 0);
}

TEST(ConnectingWindow, FallbackFramesDifferFromEachOther) {
    tarvo::testing::qtApp();
    const QImage a = ConnectingWindow::iconPixmap(176).toImage();
    const QImage b = ConnectingWindow::iconPixmap(180).toImage();
    EXPECT_FALSE(a.isNull());
    EXPECT_NE(a, b);
}

} // namespace
} // namespace tarvo
