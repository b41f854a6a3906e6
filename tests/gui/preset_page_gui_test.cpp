// The preset page in the real window against the simulated unit, by keys
// only, as a user without a mouse works it.
#include <algorithm>

#include "panel/input_router.h"
#include "gui/support/shell_fixture.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"
#include "widgets/widget.h"

namespace tarvo::testing {
namespace {

class PresetPage : public ConnectedShellFixture {
protected:
    void SetUp() override {
        ConnectedShellFixture::SetUp();
        Panel& p = shell_->panel();
        // The page is opened only after the presets have arrived, so the test does not look for
        // the marked preset in a list still waiting for them.
        ASSERT_TRUE(spinUntil([&] { return p.presetsReceived(); }));
        p.goToPage(page_id::Preset, PageEntry::Direct);
        p.drawPanel();
    }
    void key(int code) { shell_->input().key({PaneId::Main, 0}, code); }
    // Null while there is no content page, and possibly when nothing has the focus, so callers
    // test the result before using it.
    Widget* focused() const {
        Page* page = shell_->panel().contentPage();
        return page ? page->currentWidget() : nullptr;
    }
};

TEST_F(PresetPage, ChoosingTheNextPresetByKeysPutsItOnAir) {
    Panel& p = shell_->panel();
    Page* page = p.contentPage();
    ASSERT_NE(page, nullptr);
    auto* list = static_cast<ListBox*>(page->find(control_id::PresetList));
    ASSERT_NE(list, nullptr);
    // Step the focus to "Choose", then press it: the list takes the keys.
    for (int i = 0; i < 10 && !(focused() && focused()->controlId() == control_id::ChooseButton); ++i)
        key(keys::PageDown);
    // The loop gives up after ten steps, so this tells reaching the button from running out of
    // tries.
    ASSERT_TRUE(focused() && focused()->controlId() == control_id::ChooseButton);
    key(keys::Enter);
    EXPECT_EQ(list->state(), WidgetState::Engaged);
    const int onAir = list->marked();
    ASSERT_GT(onAir, 0);
    // Needs a preset after the one on air, because Down is pressed until the selection gets there:
    // with 3 on air, wanted is 4 and the unit must receive "preset 4".
    const int wanted = onAir + 1;
    while (list->selectedIndex() < wanted) key(keys::Down);
    key(keys::Enter);
    const std::string line = "preset " + std::to_string(wanted);
    EXPECT_TRUE(spinUntil([&] {
        // One local copy, so that begin and end belong to the same list while the unit goes on
        // receiving.
        const auto lines = unit().receivedLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    })) << "the unit never got \""
        << line << "\"";
    EXPECT_TRUE(spinUntil([&] { return list->marked() == wanted; }));
    EXPECT_EQ(list->state(), WidgetState::Engaged) << "the list stays in choosing mode until <Exit>";
    EXPECT_TRUE(messages_.empty()) << messages_.front().first;
}

} // namespace
} // namespace tarvo::testing
