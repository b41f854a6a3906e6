/*
 * Runs ConnectFlow with the Qt user interface against a fake session. The session's whileOpening
 * hook runs in the middle of the open, and there the tests look at the connecting window, let time
 * pass or press its controls. Once connectByName returns they check what is left: the window, the
 * messages, the session's result and the order of its calls.
 */
#include "connection/qt/connecting_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "connection/connect_flow.h"
#include "connection/connection_database.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"
#include "connection/qt/qt_connect_ui.h"
#include "connection/qt/select_connection_dialog.h"
#include "support/fake_connect.h"
#include "link/result_codes.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

// Keeps the event loop running for ms, as the main thread's waits for the link do.
void runEventsFor(int ms) {
    // A nested loop rather than a sleep: Qt timers, such as those that change the icon, fire only
    // while events are handled.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The order of the members matters: session is given log, and flow is given session and ui, so
// those must be built first and destroyed last.
struct Rig {
    Rig() : session(log), flow(session, ui) {
        tarvo::testing::qtApp();
        // "Unit" has a password and connects without a question; "Ask" has none, which makes the
        // flow turn to the password source.
        db.add("Unit", "", "pw", 1, true, "127.0.0.1:1", "");
        db.add("Ask", "", "", 1, true, "127.0.0.1:1", "");
    }
    tarvo::testing::Log log;
    std::vector<std::string> messages;
    // Takes the place of a message box, which would wait for a click. Messages are kept as
    // "caption: text".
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
        // 1300 ms leaves room for the steps at 500 and 1000 ms but not for the one at 1500, hence
        // two icons.
        while (clock.elapsed() < 1300) {
            runEventsFor(20);
            // Looks every 20 ms and records only changes; the inner assignment makes the new icon
            // the one to compare with next.
            if (window->shownIcon() != last) icons.push_back(last = window->shownIcon());
        }
    };
    rig.flow.connectByName(rig.db, "Unit");
    // Every 500 ms the next icon, starting with the first.
    EXPECT_EQ(icons, (std::vector<int>{176, 180}));
    EXPECT_EQ(rig.ui.connectingWindow(), nullptr);
    EXPECT_TRUE(rig.messages.empty());
}

// Two steps of 500 ms put the limit at about 1000 ms, and the hook holds the open for 1400. The
// session then reports Ok, but too late: the attempt has been cancelled, so the link is logged out
// and disconnected and the result stays Timeout.
TEST(ConnectingWindow, GivesUpAtTheLimitAndSaysSoOnce) {
    Rig rig;
    rig.flow.setAnimationSteps(2);
    rig.session.result = result::Ok;
    rig.session.whileOpening = [&] { runEventsFor(1400); };
    rig.flow.connectByName(rig.db, "Unit");
    EXPECT_EQ(rig.messages, std::vector<std::string>{"Connect: Timeout waiting for response from Tarvo."});
    EXPECT_EQ(rig.session.session, result::Timeout);
    EXPECT_EQ(rig.log, (tarvo::testing::Log{"openSession", "cancelAttempt", "logout", "disconnect"}));
}

TEST(ConnectingWindow, CancelledPasswordClosesTheWindow) {
    Rig rig;
    // The window is already up while the password is asked for. Returning nullopt is the user's
    // cancel, and the session must then never be opened.
    rig.ui.setPasswordSource([&]() -> std::optional<std::string> {
        EXPECT_NE(rig.ui.connectingWindow(), nullptr);
        return std::nullopt;
    });
    rig.flow.connectByName(rig.db, "Ask");
    EXPECT_EQ(rig.ui.connectingWindow(), nullptr);
    EXPECT_EQ(rig.session.opens, 0);
}

// Two equal frames would make the animation look frozen.
TEST(ConnectingWindow, FallbackFramesDifferFromEachOther) {
    tarvo::testing::qtApp();
    const QImage a = ConnectingWindow::iconPixmap(176).toImage();
    const QImage b = ConnectingWindow::iconPixmap(180).toImage();
    EXPECT_FALSE(a.isNull());
    EXPECT_NE(a, b);
}

// The visible Select Connection dialog, if any.
SelectConnectionDialog* shownSelectDialog() {
    // The top-level widgets include hidden ones, so the type alone is not enough.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<SelectConnectionDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

TEST(ConnectingWindow, ComesAfterTheSelectionDialogHasGoneAndNamesTheTarget) {
    Rig rig;
    QtConnectionDialogs dialogs(nullptr, nullptr);
    // Starts as true so that the test fails if the hook never gets to set it.
    bool selectionShownWhileConnecting = true;
    QString target;
    rig.session.whileOpening = [&] {
        ConnectingWindow* window = rig.ui.connectingWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        selectionShownWhileConnecting = shownSelectDialog() != nullptr;
        target = window->targetText();
    };
    // Choose the entry as the user does: OK in the dialog once it shows.
    QTimer chooser;
    // runSelect does not return until the choice is made, so the click has to come from a timer
    // that fires while the dialog is waiting.
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        if (SelectConnectionDialog* dialog = shownSelectDialog()) {
            // Stopped before the click, as the click leads on to the connection and a later tick
            // must not press again.
            chooser.stop();
            findControl<QPushButton>(dialog, dialog_ids::kOk)->click();
        }
    });
    chooser.start(10);
    dialogs.runSelect(rig.db, [&](const std::string& name) { rig.flow.connectByName(rig.db, name); });
    ASSERT_EQ(rig.session.opens, 1);
    EXPECT_FALSE(selectionShownWhileConnecting);
    EXPECT_EQ(target.toStdString(), "Connecting to Unit (127.0.0.1:1)");
}

TEST(ConnectingWindow, CancelEscapeAndClosingTheWindowEndTheAttempt) {
    struct Case {
        const char* name;
        std::function<void(ConnectingWindow&)> press;
    };
    const Case cases[] = {
        {"Cancel", [](ConnectingWindow& w) { findControl<QPushButton>(&w, dialog_ids::kCancel)->click(); }},
        {"Escape",
         [](ConnectingWindow& w) {
             // Sent straight to the window, so the test does not depend on which window has the
             // keyboard focus.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &escape);
         }},
        {"close", [](ConnectingWindow& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.session.result = result::Cancelled;
        bool closedAtOnce = false;
        rig.session.whileOpening = [&] {
            ConnectingWindow* window = rig.ui.connectingWindow();
            ASSERT_NE(window, nullptr);
            c.press(*window);
            // Asks the interface again rather than using the old pointer, since the window may be
            // gone after the press. It must close right away, not when the open returns.
            closedAtOnce = rig.ui.connectingWindow() == nullptr;
        };
        rig.flow.connectByName(rig.db, "Unit");
        EXPECT_TRUE(rig.session.cancelled) << c.name;
        EXPECT_TRUE(closedAtOnce) << c.name;
        // Unlike a timeout, a cancel by the user is not reported to them.
        EXPECT_TRUE(rig.messages.empty()) << c.name;
        EXPECT_EQ(rig.session.session, result::Cancelled) << c.name;
    }
}

} // namespace
} // namespace tarvo
