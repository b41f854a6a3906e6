// A unit that stops sending while its connection stays open, seen from the
// main window: the clock stands still with the reports, the silent link is
// reported as a lost one, and Auto-Reconnect brings the session back by
// itself, counting down in the title, without anyone clicking a message away.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "connection/connect_flow.h"
#include "connection/connection_database.h"
#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "support/qt_app.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

constexpr const char* kBadLink = "Bad link to Tarvo. Disconnecting...";
constexpr const char* kReconnectingTitle = "Tarvo Remote: <disconnected>, reconnecting in ";

// The shell started with settings of the test's choosing, and a unit that
// fails 3 s after the client connected: by default it stops answering (the
// connection stays open).
class SilentUnitGui : public ShellFixture {
protected:
    virtual std::vector<std::pair<std::string, int>> settings() const = 0;
    virtual std::vector<std::string> unitArgs() const { return {"--stall-after", "3"}; }
    void SetUp() override {
        qtApp();
        {
            platform::QtSettingsStore store(QString::fromStdString(settingsFile()));
            for (const auto& [name, value] : settings()) ASSERT_TRUE(store.writeNumber(name, value));
        }
        ShellFixture::SetUp();
        unit_ = std::make_unique<SimProcess>(unitArgs());
        ASSERT_TRUE(unit_->started());
        messages_.clear(); // the start-up's note on the missing connection file
    }
    void TearDown() override {
        ShellFixture::TearDown();
        unit_.reset();
    }
    bool failed() const { return !unit_->eventDetails("fault").empty(); }
    std::tuple<int, int, int> clock() {
        Panel& p = shell_->panel();
        return {p.clockHour(), p.clockMinute(), p.clockSecond()};
    }
    std::unique_ptr<SimProcess> unit_;
};

class SilentUnit : public SilentUnitGui {
    std::vector<std::pair<std::string, int>> settings() const override { return {{"Silent Link Seconds", 6}}; }
};

TEST_F(SilentUnit, TheClockStopsWithTheReportsAndTheSilentLinkIsReportedLost) {
    ASSERT_EQ(connect(*unit_), 0);
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }));
    ASSERT_TRUE(spinUntil([&] { return failed(); }, 15000));

    // The reports have stopped: the clock shown stays where the last one left it.
    spin(1500);
    const auto stoppedAt = clock();
    spin(3000); // still short of the 6 s silence limit
    EXPECT_EQ(clock(), stoppedAt) << "the clock ticked on by itself after the unit fell silent";

    ASSERT_TRUE(spinUntil([&] { return !messages_.empty(); }, 20000)) << "the silent link was never noticed";
    spin(1500); // no second report of the same loss
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, kBadLink);
    EXPECT_EQ(messages_[0].second, "Connect");
    EXPECT_EQ(title(), "Tarvo Remote: <disconnected>");
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    EXPECT_FALSE(shell_->panel().link()->isConnected());
    EXPECT_TRUE(shell_->menu().isEnabled(menu::Connect));
}

// Auto-Reconnect on; the unit falls silent, or closes the connection.
class LostUnitWithAutoReconnect : public SilentUnitGui, public ::testing::WithParamInterface<const char*> {
    std::vector<std::pair<std::string, int>> settings() const override {
        return {{"Silent Link Seconds", 2}, {"Auto Reconnect", 1}};
    }
    std::vector<std::string> unitArgs() const override { return {GetParam(), "3"}; }
};

const QMessageBox* visibleBox(const char* text) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box && box->isVisible() && box->text() == QString::fromLatin1(text)) return box;
    }
    return nullptr;
}

TEST_P(LostUnitWithAutoReconnect, TheSessionComesBackWithoutAClickAndTheTitleCountsDown) {
    ConnectionDatabase db;
    ConnectionEntry entry;
    entry.name = "Studio";
    entry.useEthernet = true;
    entry.ipAddress = unit_->address();
    entry.password = "tarvo";
    db.add(entry);
    ASSERT_EQ(shell_->connectFlow().connectByName(db, "Studio"), 1);
    const std::string connectedTitle = "Tarvo Remote: Studio, Level 2, Style FM7.5";
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0 && title() == connectedTitle; }));

    // Real message boxes from here on; a modal one is clicked away (and
    // remembered) so that the test goes on either way.
    shell_->setMessagePresenter({});
    std::vector<std::string> clicked;
    QTimer someone;
    someone.setInterval(200);
    QObject::connect(&someone, &QTimer::timeout, [&clicked] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            clicked.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    });
    someone.start();

    std::set<std::string> titles;
    bool noteSeen = false;
    bool wentDown = false;
    const bool back = spinUntil(
        [&] {
            titles.insert(title());
            noteSeen = noteSeen || visibleBox(kBadLink) != nullptr;
            wentDown = wentDown || shell_->panel().sessionResult() != 0;
            return wentDown && shell_->panel().sessionResult() == 0 && title() == connectedTitle;
        },
        40000);
    someone.stop();
    ASSERT_TRUE(wentDown) << "the lost link was never noticed";
    EXPECT_TRUE(back) << "the session did not come back by itself";
    EXPECT_TRUE(clicked.empty()) << "a message had to be clicked away: " << (clicked.empty() ? "" : clicked[0]);
    EXPECT_TRUE(noteSeen) << "the lost link was not shown";
    EXPECT_EQ(visibleBox(kBadLink), nullptr) << "the note stays after the session is back";
    bool countdown = false;
    for (const std::string& t : titles) countdown = countdown || t.rfind(kReconnectingTitle, 0) == 0;
    EXPECT_TRUE(countdown) << "no title counted down to the next try";
    EXPECT_TRUE(titles.count(std::string(kReconnectingTitle) + "2 s")) << "the first try comes after 2 s";
    shell_->command(menu::Disconnect); // while the unit is still there to answer the logout
}

class ClosingUnitWithAutoReconnect : public SilentUnitGui {
    std::vector<std::pair<std::string, int>> settings() const override { return {{"Auto Reconnect", 1}}; }
    std::vector<std::string> unitArgs() const override { return {"--drop-after", "3"}; }
};

TEST_F(ClosingUnitWithAutoReconnect, TurningItOffEndsTheCountdownInTheTitle) {
    ASSERT_EQ(connect(*unit_), 0);
    ASSERT_TRUE(spinUntil([&] { return title().rfind(kReconnectingTitle, 0) == 0; }, 20000));
    shell_->command(menu::AutoReconnect);
    EXPECT_FALSE(shell_->autoReconnect());
    EXPECT_EQ(title(), "Tarvo Remote: <disconnected>");
    spin(1200); // clock ticks come and go: the countdown does not return
    EXPECT_EQ(title(), "Tarvo Remote: <disconnected>");
}

INSTANTIATE_TEST_SUITE_P(Unit, LostUnitWithAutoReconnect, ::testing::Values("--stall-after", "--drop-after"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "--stall-after" ? "FallsSilent" : "ClosesTheConnection";
                         });

} // namespace
} // namespace tarvo::testing
