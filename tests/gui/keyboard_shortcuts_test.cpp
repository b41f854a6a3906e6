// The standard keys of the main window's menu: each item shows its key, and
// the key chooses it.
#include <QAction>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>

#include "app/main_window.h"
#include "gui/support/shell_fixture.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

using Keyboard = ShellFixture;

TEST_F(Keyboard, EveryStandardKeyIsShownOnItsMenuItem) {
    const struct {
        int id;
        QKeySequence key;
    } expected[] = {
        {menu::OpenPresetFile, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {menu::SavePreset, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {menu::PrintPreset, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {menu::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {menu::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {menu::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {menu::Zoom100, QKeySequence(Qt::CTRL | Qt::Key_0)},
        {menu::About, QKeySequence(Qt::Key_F1)},
    };
    for (const auto& e : expected) {
        QAction* action = shell_->mainWindow().action(e.id);
        ASSERT_NE(action, nullptr) << e.id;
        EXPECT_EQ(action->shortcut(), e.key) << e.id << " shows " << action->shortcut().toString().toStdString();
    }
}

TEST_F(Keyboard, ZoomKeysStepThroughTheZooms) {
    MainWindow& window = shell_->mainWindow();
    window.activateWindow();
    ASSERT_TRUE(spinUntil([&] { return window.isActiveWindow(); }));
    const struct {
        QKeyCombination key;
        double zoom;
    } steps[] = {
        {Qt::CTRL | Qt::Key_Plus, 1.5},  {Qt::CTRL | Qt::Key_Equal, 2.0}, {Qt::CTRL | Qt::Key_Plus, 3.0},
        {Qt::CTRL | Qt::Key_Plus, 3.0}, // the largest stays
        {Qt::CTRL | Qt::Key_Minus, 2.0}, {Qt::CTRL | Qt::Key_0, 1.0},     {Qt::CTRL | Qt::Key_Minus, 1.0},
    };
    for (const auto& s : steps) {
        QTest::keyClick(&window, s.key.key(), s.key.keyboardModifiers());
        EXPECT_DOUBLE_EQ(window.zoom(), s.zoom) << QKeySequence(s.key).toString().toStdString();
    }
}

// Within each menu a mnemonic letter leads to one item only, so that the
// letter chooses it at once; the reboot above all is never reached by the
// letter of another item.
TEST_F(Keyboard, NoTwoItemsOfAMenuShareAMnemonic) {
    for (QAction* menuAction : shell_->mainWindow().menuBar()->actions()) {
        std::map<QChar, QString> seen;
        for (QAction* a : menuAction->menu()->actions()) {
            const QString text = a->text();
            const qsizetype at = text.indexOf('&');
            if (a->isSeparator() || at < 0 || at + 1 >= text.size()) continue;
            const QChar letter = text[at + 1].toLower();
            EXPECT_EQ(seen.count(letter), 0u) << text.toStdString() << " and " << seen[letter].toStdString();
            seen[letter] = text;
        }
    }
}

} // namespace
} // namespace tarvo::testing
