/*
 * Drives a whole main window through menu commands, key events, pointer calls and timer ticks, and
 * checks what comes out: the title, the status line, menu states, saved settings and the lines the
 * unit received. Tests on Startup run without a session; those on Connected and its subclasses
 * begin with one up, and a subclass varies the unit through unitArgs(). What crosses the link
 * arrives later, so tests wait for it with spinUntil(), and use spin() for a fixed time where they
 * must show that nothing more comes. Session result 0 stands for a session that is up.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/block_window.h"
#include "panel/input_router.h"
#include "app/link_event_handler.h"
#include "app/main_window.h"
#include "tables/menu_ids.h"
#include "link/link.h"
#include "link/link_events.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/control_records.h"
#include "platform/qt/qt_settings_store.h"
#include "gui/support/shell_fixture.h"
#include "widgets/knob.h"
#include "tables/timer_ids.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

using Startup = ShellFixture;

TEST_F(Startup, WithoutSettingsRunsOfflineWithAutoConnectUnchecked) {
    EXPECT_EQ(title(), "Tarvo");
    EXPECT_FALSE(shell_->autoConnect());
    EXPECT_FALSE(shell_->menu().isChecked(menu::AutoConnect));
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    EXPECT_EQ(shell_->panel().statusLineText(), "OFF-LINE");
    // Two 320 x 240 panes side by side, at a fixed size.
    auto& w = shell_->mainWindow();
    EXPECT_EQ(w.meterPane().geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(w.controlPane().geometry(), QRect(320, 0, 320, 240));
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
}

TEST_F(Startup, WithoutAConnectionFileSaysSoAndStartsAnEmptyDatabase) {
    // An ASSERT, because messages_[0] below would read past the end of an empty list.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, "No connection database, creating new database.");
    EXPECT_EQ(messages_[0].second, "Tarvo");
}

TEST_F(Startup, AutoConnectToggledTwiceWritesOneThenZero) {
    // A second store on the same file sees what the shell wrote there, not what it holds in
    // memory. It is opened before the first toggle, so each read must pick up a value written
    // after the store was made.
    platform::QtSettingsStore readBack(QString::fromStdString(settingsFile()));
    shell_->command(menu::AutoConnect);
    EXPECT_EQ(readBack.readNumber("Auto Connect"), 1);
    EXPECT_TRUE(shell_->mainWindow().action(menu::AutoConnect)->isChecked());
    shell_->command(menu::AutoConnect);
    EXPECT_EQ(readBack.readNumber("Auto Connect"), 0);
    EXPECT_FALSE(shell_->mainWindow().action(menu::AutoConnect)->isChecked());
}

TEST_F(Startup, ClockTickWrapsAtMidnightAndStandsStillWithoutASession) {
    Panel& p = shell_->panel();
    // The one time of day at which a single second carries through all three fields. The first
    // tick, with a nonzero session result, must leave second 59; the second tick, with result 0,
    // must turn 23:59:59 into 0:00:00.
    p.setClockTime(23, 59, 59);
    shell_->timer(timer_id::Clock);
    EXPECT_EQ(p.clockSecond(), 59) << "the clock moved without a session";
    p.setSessionResult(0);
    shell_->timer(timer_id::Clock);
    EXPECT_EQ(p.clockHour(), 0);
    EXPECT_EQ(p.clockMinute(), 0);
    EXPECT_EQ(p.clockSecond(), 0);
    // No session was really made here, so the 0 set by hand is replaced before the fixture takes
    // the shell down.
    p.setSessionResult(-1000);
}

TEST_F(Startup, UnknownLinkEventsChangeNothing) {
    const std::string before = shell_->panel().statusLineText();
    // The numbers go straight to the handler, with no link involved. Comparing with the text read
    // beforehand keeps the test free of what the status line says at that moment.
    for (int id : {1026, 1033, 1034, 1035, 4242}) shell_->linkEvents().handle(id, 2, 0);
    EXPECT_EQ(shell_->panel().statusLineText(), before);
    EXPECT_EQ(title(), "Tarvo");
}

using Connected = ConnectedShellFixture;

// An "AM7.5" unit: its output page has the tilt knobs.
class ConnectedAm : public Connected {
protected:
    std::vector<std::string> unitArgs() const override { return {"--style", "AM7.5"}; }
};

TEST_F(Connected, SessionUpShowsTitleStoresLastConnectionAndShowsTheMainMenu) {
    // The title joins the connection name, the access level and the unit's style; the same name
    // must end up in the settings as the last connection.
    EXPECT_EQ(title(), "Tarvo Remote: Studio, Level 2, Style FM7.5");
    platform::QtSettingsStore readBack(QString::fromStdString(settingsFile()));
    EXPECT_EQ(readBack.readText("Last Connection"), std::string("Studio"));
    EXPECT_EQ(shell_->panel().currentPageId(), page_id::MainMenu);
    // "Receiving presets..." until the preset list came, then the preset on air.
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().statusLineText().rfind("Preset: ", 0) == 0; }));
    std::string name;
    // The expected name comes from entry 0 of the link's own list, so no preset name is fixed in
    // the test.
    shell_->panel().link()->presetEntry(0, &name, nullptr);
    EXPECT_EQ(shell_->panel().statusLineText(), "Preset: " + name);
}

// The preset list can be handled before the login's own event: the status
// line keeps the preset on air instead of waiting for a list that came.
TEST_F(Connected, APresetListHandledBeforeTheLoginEventStaysShown) {
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().statusLineText().rfind("Preset: ", 0) == 0; }));
    const std::string shown = shell_->panel().statusLineText();
    // Calling the handler directly forces the late order, which the event queue would not give on
    // demand. The text was read after the list had come, so a handler that went back to a waiting
    // text is caught at once.
    shell_->linkEvents().handle(link_event::Connected, 2, 0);
    EXPECT_EQ(shell_->panel().statusLineText(), shown);
}

TEST_F(Connected, MetersMoveWhileTheSessionIsUp) {
    Link* link = shell_->panel().link();
    // Holds a reading only when it differs from the one before, so four entries mean three
    // changes, not four distinct values: readings 10, 10, 12, 10, 11 are kept as 10, 12, 10, 11.
    std::vector<int> seen;
    ASSERT_TRUE(spinUntil([&] {
        int v = link->meter(0);
        if (seen.empty() || seen.back() != v) seen.push_back(v);
        return seen.size() >= 4;
    }));
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int v) { return v >= 0 && v <= 255; }));
}

// Level 2 may reboot the unit but not open system files or edit trigger scripts. The level 3 test
// further down has those items enabled, while the password item stays off in both.
TEST_F(Connected, MenuStatesAtLevelTwoOverTcp) {
    const MenuModel& m = shell_->menu();
    EXPECT_FALSE(m.isEnabled(menu::Connect));
    EXPECT_TRUE(m.isEnabled(menu::Disconnect));
    EXPECT_TRUE(m.isEnabled(menu::Reboot));
    EXPECT_FALSE(m.isEnabled(menu::ChangePassword)) << "over TCP the password cannot be changed";
    EXPECT_FALSE(m.isEnabled(menu::OpenSystemFile));
    EXPECT_FALSE(m.isEnabled(menu::EditTriggerScripts));
    // The window mirrors the model.
    EXPECT_FALSE(shell_->mainWindow().action(menu::ChangePassword)->isEnabled());
    EXPECT_TRUE(shell_->mainWindow().action(menu::Disconnect)->isEnabled());
}

TEST_F(Connected, LinkLostIsShownOnceAndLeavesTheWindowDisconnected) {
    // The unit goes away without any disconnect command, so the shell can learn of the loss only
    // from the link.
    unit().stop();
    ASSERT_TRUE(spinUntil([&] { return !messages_.empty(); }, 5000));
    spin(1600); // further lost-link reports arrive meanwhile
    // The count is taken after the extra wait: the first report must leave a state in which the
    // later ones stay silent, or more messages would be here by now.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, "Bad link to Tarvo. Disconnecting...");
    EXPECT_EQ(messages_[0].second, "Connect");
    EXPECT_EQ(title(), "Tarvo Remote: <disconnected>");
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    EXPECT_TRUE(shell_->menu().isEnabled(menu::Connect));
}

TEST_F(Connected, DisconnectLogsOutFirst) {
    shell_->command(menu::Disconnect);
    // Checked without waiting, since the command itself must change the title; the logout line has
    // to cross the link and is waited for.
    EXPECT_EQ(title(), "Tarvo Remote: <disconnected>");
    ASSERT_TRUE(spinUntil([&] {
        auto lines = unit().receivedLines();
        return std::find(lines.begin(), lines.end(), "logout") != lines.end();
    }));
    EXPECT_FALSE(shell_->menu().isEnabled(menu::SavePreset));
    // Opening a preset file needs no session, so this item stays enabled after the disconnect.
    EXPECT_TRUE(shell_->menu().isEnabled(menu::OpenPresetFile));
}

TEST_F(Connected, ClosingLogsOutDisconnectsAndStopsTheLinkThread) {
    // The pointer comes from the shell's panel, so it is used before the reset below and not after
    // it.
    Link* link = shell_->panel().link();
    ASSERT_EQ(link->state(), LinkState::Connected);
    shell_.reset(); // the main window closes and the program takes itself down
    std::vector<std::string> lines;
    // There is no wait after the reset: by the time the shell is gone, its last lines must already
    // have reached the unit, which belongs to the fixture and can still be asked. Blank lines are
    // dropped so that lines.back() is the last line with text.
    for (auto& l : unit().receivedLines())
        if (!l.empty()) lines.push_back(l);
    ASSERT_FALSE(lines.empty());
    // A TCP session logs out with three "logout" lines, then checks the link
    // and switches the echo back on; nothing is sent after that.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "logout"), 3);
    auto firstLogout = std::find(lines.begin(), lines.end(), "logout");
    // The search ends at the first logout and returns that position when nothing is found, so a
    // different result means the meter reports were switched off before logging out.
    EXPECT_TRUE(std::find(lines.begin(), firstLogout, "meterinfo off") != firstLogout);
    EXPECT_EQ(lines.back(), "echo on");
}

// A knob with maxPosition 10 moves one step per 10 pixels of drag.
TEST_F(ConnectedAm, KnobDraggedTwentyFivePixelsAtStepTenSendsTwoParaLines) {
    Panel& p = shell_->panel();
    const ControlRecord* knob = nullptr;
    // Takes the first fitting knob from the control table, so the test is tied to no particular
    // page or control. The record also names the page to open.
    for (const ControlRecord& r : p.controlTable().records())
        if (r.is(WidgetType::Knob) && r.arg1 == 10 && r.controlId > 0) {
            knob = &r;
            break;
        }
    ASSERT_NE(knob, nullptr);
    p.goToPage(knob->pageId, PageEntry::Direct);
    p.drawPanel();
    // A missing page or control and a widget of another type all end as a null pointer here, which
    // the next line catches.
    auto* widget = dynamic_cast<Knob*>(p.contentPage() ? p.contentPage()->find(knob->controlId) : nullptr);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->dragStepSize(), 10);
    // The session has already sent lines of its own; only those from this index on belong to the
    // drag.
    const size_t before = unit().receivedLines().size();
    // Starting from 0 makes the positions expected below equal to the number of steps taken.
    widget->showValue(0);

    const PaneEvent pane{PaneId::Controls, 0};
    const platform::Rect b = widget->bounds();
    const int x0 = b.left + 2, y0 = b.top + 2;
    shell_->input().leftButtonDown(pane, x0, y0);
    // A real drag arrives pixel by pixel: a step at +10 and one at +20.
    for (int dx = 1; dx <= 25; ++dx) shell_->input().mouseMove(pane, x0 + dx, y0, true);
    shell_->input().leftButtonUp(pane, x0 + 25, y0);

    // Parameter lines of any table: "para", "syspara" or "dpara".
    auto isPara = [](const std::string& l) {
        return l.rfind("para ", 0) == 0 || l.rfind("syspara ", 0) == 0 || l.rfind("dpara ", 0) == 0;
    };
    ASSERT_TRUE(spinUntil([&] {
        auto lines = unit().receivedLines();
        return std::count_if(lines.begin() + static_cast<long>(before), lines.end(), isPara) >= 2;
    }));
    // The wait above ends as soon as two lines are there. This one gives a third line time to turn
    // up, so that the exact count below means something.
    spin(300);
    auto lines = unit().receivedLines();
    EXPECT_EQ(std::count_if(lines.begin() + static_cast<long>(before), lines.end(), isPara), 2);
    EXPECT_EQ(widget->position(), 2);

    // One jump of 25 pixels: two steps at once, and the 5 pixels left over
    // are not carried into the next move.
    shell_->input().mouseMove(pane, x0 + 20 + 25, y0, true);
    // The last step was taken at x0 + 20, so x0 + 45 is 25 pixels further: two whole steps, from
    // position 2 to 4.
    EXPECT_EQ(widget->position(), 4);
    // The reference point moves to the pointer itself, not to x0 + 40 where the second step would
    // end; that is how the 5 spare pixels are lost.
    EXPECT_EQ(shell_->input().lastX(), x0 + 45);
    // Nine pixels are less than one step. Had the 5 spare ones been kept, 14 would make a step and
    // the position would be 5.
    shell_->input().mouseMove(pane, x0 + 45 + 9, y0, true);
    EXPECT_EQ(widget->position(), 4);
}

TEST_F(Connected, RebootAnsweredNoSendsNothingAndYesSendsWarmboot) {
    std::string asked;
    bool answer = false;
    // answer is captured by reference, so setting it to true later changes the reply without
    // installing another presenter.
    shell_->setQuestionPresenter([&](std::string_view text, std::string_view) {
        asked = std::string(text);
        return answer;
    });
    shell_->command(menu::Reboot);
    EXPECT_NE(asked.find("Reboot Entire System?"), std::string::npos);
    // A count of zero proves something only after a line has had time to arrive.
    spin(100);
    auto lines = unit().receivedLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "warmboot"), 0);
    answer = true;
    shell_->command(menu::Reboot);
    ASSERT_TRUE(spinUntil([&] {
        auto l = unit().receivedLines();
        return std::count(l.begin(), l.end(), "warmboot") == 1;
    }));
    EXPECT_EQ(title(), "Tarvo Remote: <disconnected>");
}

// Level 3: every file item but the two Save items (no file was opened), and
// still no password change over TCP.
class ConnectedLevelThree : public Connected {
protected:
    std::vector<std::string> unitArgs() const override { return {"--level", "3"}; }
};

TEST_F(ConnectedLevelThree, MenuStatesOverTcp) {
    EXPECT_EQ(title(), "Tarvo Remote: Studio, Level 3, Style FM7.5");
    const MenuModel& m = shell_->menu();
    // The id goes into the failure text, since the loop would not otherwise tell which item was
    // disabled.
    for (int id : {menu::OpenPresetFile, menu::SavePresetAs, menu::PrintPreset, menu::OpenSystemFile,
                   menu::SaveSystemAs, menu::PrintSystem, menu::EditTriggerScripts, menu::Reboot})
        EXPECT_TRUE(m.isEnabled(id)) << id;
    EXPECT_FALSE(m.isEnabled(menu::SavePreset));
    EXPECT_FALSE(m.isEnabled(menu::SaveSystem));
    EXPECT_FALSE(m.isEnabled(menu::ChangePassword));
    EXPECT_FALSE(shell_->mainWindow().action(menu::ChangePassword)->isEnabled());
}

// Keys act on release in the main window: once per release, however long held.
TEST_F(Connected, PageDownStepsOncePerReleaseInTheMainWindow) {
    Panel& p = shell_->panel();
    Page* focus = p.focusPage();
    ASSERT_NE(focus, nullptr);
    const int start = focus->current();
    auto& w = shell_->mainWindow();
    // Sends press, release, press, release, press, all flagged as auto-repeat except the first
    // press. The repeated releases are the trap: a window that acted on any release would turn the
    // page twice here.
    for (int i = 0; i < 3; ++i) { // auto-repeat while held
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), i > 0);
        QCoreApplication::sendEvent(&w, &press);
        if (i < 2) {
            QKeyEvent rep(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(&w, &rep);
        }
    }
    EXPECT_EQ(p.focusPage()->current(), start) << "a held key acted before its release";
    // The auto-repeat flag defaults to false, which makes this the real release.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
    EXPECT_NE(p.focusPage()->current(), start);
}

// sendEvent() delivers before it returns and does not take ownership, so the event can live on the
// stack and callers can check the effect on their next line. The event goes straight to the
// target, whatever widget has the focus.
void sendKey(QWidget& target, QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    QCoreApplication::sendEvent(&target, &e);
}

// Where the press of an Enter went before its release reached the main window.
enum class EnterPress { MainWindow, Menu, Dialog, MainWindowThenFocusLost };

// TEST_P needs a fixture that carries a parameter; the interface adds one to Connected without
// changing that fixture.
class EnterRelease : public Connected, public ::testing::WithParamInterface<EnterPress> {};

// The main window acts on release, but only for a key whose press it had:
// the release of an Enter that picked a menu item or pressed a dialog's OK
// comes here too and must not activate the panel's focused control.
TEST_P(EnterRelease, ActsOnlyWhenThePressReachedTheMainWindow) {
    Panel& p = shell_->panel();
    auto& w = shell_->mainWindow();
    ASSERT_EQ(p.currentPageId(), page_id::MainMenu);
    // Without a focused control no Enter could act, and the cases that expect nothing would pass
    // for the wrong reason.
    ASSERT_NE(p.focusedWidget(), nullptr);
    switch (GetParam()) {
    case EnterPress::MainWindow:
    case EnterPress::MainWindowThenFocusLost:
        sendKey(w, QEvent::KeyPress, Qt::Key_Return);
        if (GetParam() == EnterPress::MainWindowThenFocusLost) {
            // The focus leaves while the key is still down, so the window must forget the press it
            // had.
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(&w, &out);
        }
        break;
    case EnterPress::Menu: {
        QMenu menu(&w);
        bool picked = false;
        QAction* item = menu.addAction(QStringLiteral("Item"));
        QObject::connect(item, &QAction::triggered, [&] { picked = true; });
        // popup() returns at once, where exec() would block in its own event loop before the key
        // could be sent.
        menu.popup(w.mapToGlobal(QPoint(10, 10)));
        menu.setActiveAction(item);
        sendKey(menu, QEvent::KeyPress, Qt::Key_Return);
        ASSERT_TRUE(picked) << "the menu did not take the press";
        break;
    }
    case EnterPress::Dialog: {
        QDialog dialog(&w);
        auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
        // Return in a dialog clicks the default button, and through accept() that sets the result
        // checked below.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        (new QVBoxLayout(&dialog))->addWidget(ok);
        dialog.show();
        sendKey(dialog, QEvent::KeyPress, Qt::Key_Return);
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << "the dialog did not take the press";
        break;
    }
    }
    // The same release ends every case; only the way of the press differs. The menu and the dialog
    // are already destroyed by now, as they live in their case blocks.
    sendKey(w, QEvent::KeyRelease, Qt::Key_Return);
    const auto widgets = QApplication::topLevelWidgets();
    // Activating the control can show in two ways: the panel leaves the main menu, or a block
    // window opens. That one is a top-level window, and only a visible one counts.
    const bool blockWindowShown = std::any_of(widgets.begin(), widgets.end(), [](QWidget* top) {
        return qobject_cast<BlockWindow*>(top) && top->isVisible();
    });
    const bool acted = p.currentPageId() != page_id::MainMenu || blockWindowShown;
    if (GetParam() == EnterPress::MainWindow)
        EXPECT_TRUE(acted) << "Enter pressed and released here did not act";
    else
        EXPECT_FALSE(acted) << "a release whose press went elsewhere acted";
    auto lines = unit().receivedLines();
    // Holds in the acting case too: Enter on the main menu must not send a preset line.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("preset ", 0) == 0; }), 0);
}

INSTANTIATE_TEST_SUITE_P(Presses, EnterRelease,
                         ::testing::Values(EnterPress::MainWindow, EnterPress::Menu, EnterPress::Dialog,
                                           EnterPress::MainWindowThenFocusLost),
                         [](const ::testing::TestParamInfo<EnterPress>& info) -> std::string {
                             // These become part of the test names, so they must be unique and
                             // hold only letters, digits or underscores.
                             switch (info.param) {
                             case EnterPress::MainWindow: return "PressInTheMainWindow";
                             case EnterPress::Menu: return "PressPickedAMenuItem";
                             case EnterPress::Dialog: return "PressWasADialogsOk";
                             case EnterPress::MainWindowThenFocusLost: return "PressBeforeTheWindowLostFocus";
                             }
                             return "Unknown";
                         });

TEST_F(Connected, ClickInTheMetersPaneDoesNothingAndWheelZeroStepsBack) {
    Panel& p = shell_->panel();
    Page* focus = p.focusPage();
    const int start = focus->current();
    shell_->input().leftButtonDown({PaneId::Meters, 0}, 100, 100);
    EXPECT_EQ(shell_->input().pressed(), nullptr);
    EXPECT_EQ(p.focusPage()->current(), start);
    shell_->input().wheel({PaneId::Meters, 0}, 120); // the wheel works in any pane
    const int forward = p.focusPage()->current();
    EXPECT_NE(forward, start);
    // A delta of 0 is not ignored: it counts as a step back and undoes the one step forward that
    // 120 made.
    shell_->input().wheel({PaneId::Controls, 0}, 0);
    EXPECT_EQ(p.focusPage()->current(), start);
}

} // namespace
} // namespace tarvo::testing
