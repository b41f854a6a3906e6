// The main window tells a new user how to add a unit, in the menus' own
// words, while no unit is connected; a session hides the note.
#include <QLabel>

#include "app/first_run_hint.h"
#include "app/main_window.h"
#include "gui/support/shell_fixture.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

std::string hintText(Shell& shell) { return shell.mainWindow().hint()->text().toStdString(); }
bool hintShown(Shell& shell) { return !shell.mainWindow().hint()->isHidden(); }

TEST(ReadableMenuText, DropsTheMnemonicMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"&Edit Connection...", "Edit Connection..."},
        {"Save Preset &As...", "Save Preset As..."},
        {"Exit", "Exit"},
        {"R&&D", "R&D"},
        {"&Options", "Options"},
    };
    for (const auto& [text, readable] : cases) EXPECT_EQ(readableMenuText(text), readable);
}

using FirstRun = ShellFixture;

TEST_F(FirstRun, TheEmptyWindowSaysHowToAddAUnit) {
    EXPECT_TRUE(hintShown(*shell_));
    const std::string text = hintText(*shell_);
    EXPECT_NE(text.find("Options > Edit Connection..."), std::string::npos) << text;
    EXPECT_NE(text.find("Options > Connect..."), std::string::npos) << text;
}

using ConnectedHint = ConnectedShellFixture;

TEST_F(ConnectedHint, ASessionHidesTheHintAndADisconnectionBringsItBack) {
    EXPECT_FALSE(hintShown(*shell_));
    shell_->command(menu::Disconnect);
    EXPECT_TRUE(hintShown(*shell_));
}

} // namespace
} // namespace tarvo::testing
