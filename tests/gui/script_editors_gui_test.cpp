// The trigger script editors and the daypart's Scripts window in the real
// program against the simulated unit.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "files/dialogs/schedule_scripts_window.h"
#include "files/dialogs/trigger_editor.h"
#include "gui/support/shell_fixture.h"
#include "link/link_events.h"
#include "panel/page.h"
#include "panel/panel.h"

namespace tarvo::testing {
namespace {

class ScriptEditorsGui : public ConnectedShellFixture {
protected:
    std::vector<std::string> unitArgs() const override { return {"--level", "3"}; }
};

TEST_F(ScriptEditorsGui, EachEditTriggerScriptsOpensAnotherEditorAndTriggerReportsReachThemAll) {
    shell_->command(menu::EditTriggerScripts);
    shell_->command(menu::EditTriggerScripts);
    ASSERT_EQ(shell_->triggerEditors().openEditors().size(), 2);
    for (TriggerScriptEditor* editor : shell_->triggerEditors().openEditors()) {
        EXPECT_FALSE(editor->isModal());
        EXPECT_EQ(editor->parentWidget(), static_cast<QWidget*>(&shell_->mainWindow()));
    }
    const auto lines = [&] { return unit().receivedLines(); };
    EXPECT_TRUE(spinUntil([&] {
        const auto l = lines();
        return std::count(l.begin(), l.end(), "triggerinfo on") >= 1;
    })) << "the editors ask for the trigger scripts";
    shell_->triggerEditors().closeAll();
    EXPECT_TRUE(shell_->triggerEditors().openEditors().isEmpty());
    EXPECT_TRUE(messages_.empty()) << messages_.front().first;
}

TEST_F(ScriptEditorsGui, ScriptsInTheDaypartEditorOpensOneScriptsWindow) {
    Panel& p = shell_->panel();
    p.goToPage(606, 0);
    ASSERT_TRUE(p.contentPage()->focusControl(674));  // "New"
    p.setFocusPage(p.contentPage());
    p.activateKey();
    ASSERT_EQ(p.currentPageId(), 674);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(p.contentPage()->focusControl(726));  // "Scripts"
        p.setFocusPage(p.contentPage());
        p.activateKey();
    }
    ASSERT_NE(shell_->scheduleScripts().window(), nullptr);
    EXPECT_TRUE(shell_->scheduleScripts().window()->isVisible());
    p.goToPage(Panel::kMainMenuId, 0);  // leaving the editor closes its Scripts window
    EXPECT_TRUE(spinUntil([&] { return shell_->scheduleScripts().window() == nullptr; }, 2000));
}

} // namespace
} // namespace tarvo::testing
