// Where the windows go: the main window and each block window open where
// they last were, a block window opens beside the main window the first
// time, and a zoom never leaves the main window off its screen.
#include <QGuiApplication>
#include <QScreen>

#include "app/block_window.h"
#include "app/main_window.h"
#include "app/qt_panel_windows.h"
#include "gui/support/shell_fixture.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "tables/control_ids.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

class WindowPlaces : public ShellFixture {
protected:
    QRect screen() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // A new shell on the same settings, as at the program's next start.
    void restart() {
        shell_.reset();
        shell_ = std::make_unique<Shell>(
            std::make_unique<platform::QtSettingsStore>(QString::fromStdString(settingsFile())));
        shell_->setMessagePresenter([](std::string_view, std::string_view) {});
        ASSERT_TRUE(shell_->start());
    }
    BlockWindow* openBlock(int pageId) {
        Panel& panel = shell_->panel();
        panel.security().setLevel(3);
        panel.setSessionResult(0);
        panel.goToPage(page_id::MainMenu, PageEntry::Direct);
        panel.goToPage(page_id::Process, PageEntry::FromMenu);
        panel.blockWindows().open(pageId);
        return shell_->panelWindows().blockWindow(panel.blockWindows().windowFor(pageId));
    }
};

TEST_F(WindowPlaces, TheMainWindowOpensWhereItWasClosed) {
    const QPoint place = screen().topLeft() + QPoint(37, 21);
    shell_->mainWindow().move(place);
    restart();
    EXPECT_EQ(shell_->mainWindow().frameGeometry().topLeft(), place);
}

TEST_F(WindowPlaces, ARememberedPlaceOffTheScreenIsBroughtBack) {
    {
        platform::QtSettingsStore settings(QString::fromStdString(settingsFile()));
        settings.writeNumber("Main Window X", screen().right() + 500);
        settings.writeNumber("Main Window Y", screen().bottom() + 500);
    }
    restart();
    EXPECT_TRUE(screen().contains(shell_->mainWindow().frameGeometry().topLeft()));
}

TEST_F(WindowPlaces, ABlockWindowOpensBesideTheMainWindowThenWhereItWas) {
    shell_->mainWindow().move(screen().topLeft());
    BlockWindow* block = openBlock(page_id::WidebandAgc);
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->frameGeometry().intersects(shell_->mainWindow().frameGeometry()));
    EXPECT_TRUE(screen().contains(block->frameGeometry()));

    const QPoint moved = block->frameGeometry().topLeft() + QPoint(5, 9);
    block->move(moved);
    block->close();
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().blockWindows().windowFor(page_id::WidebandAgc) == 0; }));
    block = openBlock(page_id::WidebandAgc);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->frameGeometry().topLeft(), moved);
}

TEST_F(WindowPlaces, TheLargestZoomKeepsTheMainWindowOnItsScreen) {
    MainWindow& window = shell_->mainWindow();
    window.move(screen().center());
    shell_->command(menu::Zoom300);
    // Wider than the screen: its top-left corner, and so its title bar, stays on it.
    ASSERT_GT(window.frameGeometry().width(), screen().width());
    EXPECT_EQ(window.frameGeometry().left(), screen().left());
    EXPECT_TRUE(screen().contains(window.frameGeometry().topLeft()));
}

} // namespace
} // namespace tarvo::testing
