/*
 * Checks that a page stays alive while one of its own widgets is running, even when that widget's
 * action replaces the page or closes its window. A probe widget is added to a live page and
 * activated, and flags in the test record when it was destroyed. The last test covers the lookup
 * by control id when a main page and a block window hold the same id.
 */
#include <gtest/gtest.h>

#include <memory>

#include "panel/panel.h"
#include "panel/support/panel_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// A widget whose activation runs something that may replace its own page,
// and that notes whether it still exists when that call has returned.
class ProbeWidget final : public Widget {
public:
    // The flags are held by reference and the destructor writes one of them, so they must outlive
    // the widget.
    ProbeWidget(int id, std::function<void()> action, bool& destroyed, bool& aliveAfterCall)
        : Widget(id, 0, 0, nullptr, true), action_(std::move(action)), destroyed_(destroyed),
          aliveAfterCall_(aliveAfterCall) {}
    ~ProbeWidget() override { destroyed_ = true; }
    int activate() override {
        action_();
        // The destructor sets the flag, so a flag still false here means the action has not freed
        // this widget.
        aliveAfterCall_ = !destroyed_;
        return 1;
    }

private:
    std::function<void()> action_;
    bool& destroyed_;
    bool& aliveAfterCall_;
};

using PageLifetime = PanelFixture;

TEST_F(PageLifetime, PageOutlivesTheWidgetCallThatReplacesIt) {
    logIn(3);
    panel.goToPage(page_id::Input, PageEntry::FromMenu);
    bool destroyed = false;
    bool aliveAfterCall = false;
    Page* page = panel.contentPage();
    page->add(std::make_unique<ProbeWidget>(
        1999, [this] { panel.goToPage(page_id::Output, PageEntry::FromMenu); }, destroyed, aliveAfterCall));
    ASSERT_TRUE(page->focusControl(1999));
    // The key goes to the focus page, so the page with the probe has to be that one.
    panel.setFocusPage(page);

    panel.activateKey();
    EXPECT_TRUE(aliveAfterCall);
    EXPECT_TRUE(destroyed); // freed once the call had returned
    EXPECT_EQ(panel.currentPageId(), page_id::Output);
    EXPECT_EQ(panel.widget(1999), nullptr);
}

TEST_F(PageLifetime, BlockWindowPageOutlivesTheCallThatClosesIt) {
    logIn(3);
    panel.blockWindows().open(page_id::AgcCrossover);
    // Opening a block window makes it the active one, which is how the test learns its id.
    const int window = windows.active;
    Page* page = panel.blockWindows().pageOf(window);
    ASSERT_NE(page, nullptr);
    bool destroyed = false;
    bool aliveAfterCall = false;
    page->add(std::make_unique<ProbeWidget>(
        1998, [this, window] { windows.closeBlockWindow(window); }, destroyed, aliveAfterCall));
    ASSERT_TRUE(page->focusControl(1998));

    page->activate(); // as the block window's Enter does
    EXPECT_TRUE(aliveAfterCall);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(panel.blockWindows().pageOf(window), nullptr);
}

TEST_F(PageLifetime, ClosingABlockWindowKeepsTheRegistryOfTheMainPage) {
    logIn(3);
    panel.goToPage(page_id::RenameDeletePresets, PageEntry::Direct);
    Widget* mainReturn = panel.contentPage()->find(control_id::ReturnButton);
    panel.blockWindows().open(page_id::AgcCrossover);
    const int window = windows.active;
    panel.goToPage(page_id::Preset, PageEntry::FromMenu); // a page without 612 ...
    panel.goToPage(page_id::RenameDeletePresets,
                   PageEntry::Direct); // ... and back: 612 of the main page registered last
    mainReturn = panel.contentPage()->find(control_id::ReturnButton);
    // The precondition of the test: the id now leads to the main page's button, although the
    // window holds a 612 too. Closing the window must not remove an entry that belongs to another
    // page.
    ASSERT_EQ(panel.widget(control_id::ReturnButton), mainReturn);
    windows.closeBlockWindow(window);
    EXPECT_EQ(panel.widget(control_id::ReturnButton), mainReturn);
}

} // namespace
} // namespace tarvo::testing
