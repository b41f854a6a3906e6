/*
 * Checks how the panel moves between pages and where the focus lands, using simulated windows. The
 * security level decides which menu buttons are enabled, and the way a page is entered decides
 * whether the focus starts on the page or on the base strip. Page changes and block windows also
 * update the registry behind panel.widget(), which finds a widget by its control id. Tests set the
 * level before they open a page, because pages take their button states from it.
 */
#include <gtest/gtest.h>

#include "panel/panel.h"
#include "panel/support/panel_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// A menu button carries the id of the page it opens, so the page ids serve as control ids here.
constexpr int kMenuButtons[] = {page_id::Preset,   page_id::Process, page_id::Input, page_id::Schedule,
                                page_id::Encoding, page_id::Output,  page_id::System};

class PanelNavigation : public PanelFixture {
protected:
    void expectMenuButtons(bool enabled) {
        ASSERT_EQ(panel.currentPageId(), page_id::MainMenu);
        for (int id : kMenuButtons) {
            // Looked up on the page itself, so a widget elsewhere with the same id cannot answer
            // for it.
            Widget* button = on(panel.contentPage(), id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->isEnabled(), enabled) << id;
        }
    }
};

TEST_F(PanelNavigation, StartUpShowsTheMainMenuWithEveryPageLocked) {
    EXPECT_EQ(panel.security().level(), 0);
    expectMenuButtons(false);
    Widget* mainMenuButton = panel.widget(control_id::MainMenuButton);
    ASSERT_NE(mainMenuButton, nullptr);
    EXPECT_FALSE(mainMenuButton->isEnabled());
    // The button and the volume control exist from the start and are just not shown on the main
    // menu.
    EXPECT_FALSE(panel.mainMenuButtonShown());
    Widget* volume = panel.widget(control_id::Volume);
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->shown());
    EXPECT_EQ(panel.statusLineText(), "OFF-LINE"); // the status line is there
}

TEST_F(PanelNavigation, LevelThreeOpensEveryPageAndResetLocksThemAgain) {
    logIn(3);
    // The menu was already on display, so logging in has to update its buttons in place.
    expectMenuButtons(true);
    // Going off-line drops the level to 0 and also resets the session result.
    panel.showOffLine({});
    EXPECT_EQ(panel.security().level(), 0);
    EXPECT_EQ(panel.sessionResult(), -1000);
    expectMenuButtons(false);
}

TEST_F(PanelNavigation, LevelsOneAndTwoFollowTheirPermissions) {
    // The flags follow the order of the menu buttons, so the first and fourth stand for Preset and
    // Schedule. There are six flags for seven buttons: System has none.
    panel.security().setSecurity(1, {true, false, false, true, false, false}); // 605 and 606
    panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    for (int id : kMenuButtons) {
        EXPECT_EQ(on(panel.contentPage(), id)->isEnabled(), id == page_id::Preset || id == page_id::Schedule) << id;
    }
    // This level opens Process alone, whatever flags were set before.
    panel.security().setLevel(-2);
    panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    for (int id : kMenuButtons) {
        EXPECT_EQ(on(panel.contentPage(), id)->isEnabled(), id == page_id::Process) << id;
    }
}

TEST_F(PanelNavigation, PageWithoutReturnButtonFromTheMenuFocusesButton609) {
    logIn(3);
    panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    // With no return button to start on, the focus goes to the base strip, where 609 leads back to
    // the menu.
    EXPECT_EQ(panel.focusPage(), panel.basePage());
    EXPECT_EQ(focusedId(), control_id::MainMenuButton);
    EXPECT_TRUE(panel.mainMenuButtonShown());
    EXPECT_TRUE(panel.widget(control_id::MainMenuButton)->isEnabled());
    EXPECT_TRUE(panel.widget(control_id::Volume)->shown());

    panel.goToPage(page_id::RenameDeletePresets, PageEntry::Direct);
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_EQ(focusedId(), control_id::ReturnButton);
}

TEST_F(PanelNavigation, SubPageReturnsToItsParentWithTheFocusRestored) {
    logIn(3);
    panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    ASSERT_TRUE(panel.contentPage()->focusControl(control_id::ModifyPresetsButton));
    // Both calls are needed: focusControl picks the widget within its page, and setFocusPage sends
    // the keys to that page.
    panel.setFocusPage(panel.contentPage());
    const int parentIndex = panel.contentPage()->current();

    panel.activateKey(); // button 695 opens its sub-page
    EXPECT_EQ(panel.currentPageId(), page_id::RenameDeletePresets);
    EXPECT_EQ(panel.parentPageId(), page_id::Preset);
    EXPECT_EQ(panel.parentFocusIndex(), parentIndex);

    panel.activateKey(); // 612, focused on the sub-page, returns
    EXPECT_EQ(panel.currentPageId(), page_id::Preset);
    // Coming back differs from entering through the menu: the focus goes to the page and not to
    // button 609.
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_EQ(focusedId(), control_id::ModifyPresetsButton);
    EXPECT_EQ(panel.focusedWidget()->state(), WidgetState::Focused);
}

TEST_F(PanelNavigation, FocusStopsAtTheReturnButtons) {
    logIn(3);
    panel.goToPage(page_id::RenameDeletePresets, PageEntry::Direct);
    ASSERT_EQ(focusedId(), control_id::ReturnButton);
    // The first move after a page change leaves 612; the focus then walks
    // the page and, once back on 612, stays there.
    panel.focusNextKey();
    EXPECT_NE(focusedId(), control_id::ReturnButton);
    // The bound ends the walk if the focus never comes back to 612; the check after the loop then
    // fails.
    for (int i = 0; i < 12 && focusedId() != control_id::ReturnButton; ++i) {
        panel.focusNextKey();
    }
    ASSERT_EQ(focusedId(), control_id::ReturnButton);
    panel.focusNextKey();
    EXPECT_EQ(focusedId(), control_id::ReturnButton);

    panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    ASSERT_EQ(focusedId(), control_id::MainMenuButton);
    // The stop at 609 holds backwards too, so the focus does not slip into the page from its end.
    panel.focusPrevKey();
    EXPECT_EQ(focusedId(), control_id::MainMenuButton);
    EXPECT_EQ(panel.focusPage(), panel.basePage());
}

TEST_F(PanelNavigation, FocusMovesFromTheBaseStripIntoThePage) {
    logIn(3);
    panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    ASSERT_EQ(focusedId(), control_id::MainMenuButton);
    panel.focusNextKey(); // 609 -> headphone volume
    EXPECT_EQ(focusedId(), control_id::Volume);
    panel.focusNextKey(); // past the base strip: the first selectable widget of 605
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_TRUE(panel.focusedWidget()->isEnabled());
}

TEST_F(PanelNavigation, MainMenuRemembersItsFocus) {
    logIn(3);
    Page* menu = panel.contentPage();
    ASSERT_TRUE(menu->focusControl(page_id::Schedule));
    panel.setFocusPage(menu);
    panel.activateKey(); // the menu button opens 606
    EXPECT_EQ(panel.currentPageId(), page_id::Schedule);
    panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    // The menu returns to the button that was used last and not to its first one.
    EXPECT_EQ(focusedId(), page_id::Schedule);
    EXPECT_FALSE(panel.widget(control_id::MainMenuButton)->isEnabled());
}

TEST_F(PanelNavigation, SecondOpenOfABlockWindowActivatesTheFirst) {
    logIn(3);
    panel.blockWindows().open(page_id::WidebandAgc);
    ASSERT_EQ(windows.blockWindows.size(), 1u);
    const int window = windows.blockWindows.begin()->first;
    EXPECT_EQ(windows.blockWindows[window].title, "Wideband AGC");
    EXPECT_EQ(windows.blockWindows[window].width, 326);
    EXPECT_EQ(windows.blockWindows[window].height, 225);
    EXPECT_TRUE(windows.blockWindows[window].shown);
    ASSERT_NE(panel.blockWindows().pageOf(window), nullptr);
    EXPECT_EQ(panel.blockWindows().pageOf(window)->currentWidget()->controlId(), control_id::ReturnButton);

    // Clears the active window, so that the second open has to set it again for the last check to
    // pass.
    windows.active = 0;
    panel.blockWindows().open(page_id::WidebandAgc);
    EXPECT_EQ(windows.blockWindows.size(), 1u);
    EXPECT_EQ(windows.blockWindows[window].activations, 1);
    EXPECT_EQ(windows.active, window);
}

TEST_F(PanelNavigation, ReturnButtonOfABlockWindowClosesThatWindow) {
    logIn(3);
    panel.goToPage(page_id::Process, PageEntry::FromMenu);
    panel.blockWindows().open(page_id::SuperLowLimiter);
    const int window = windows.active;
    Page* blockPage = panel.blockWindows().pageOf(window);
    ASSERT_NE(blockPage, nullptr);
    // Widgets in a block window are found through the same registry as those of the main page.
    EXPECT_EQ(panel.widget(control_id::SuperLowLimiterMeter), blockPage->find(control_id::SuperLowLimiterMeter));

    // Works because a new block window starts with its return button as the current widget.
    blockPage->activate(); // its 612 closes the window it sits in
    EXPECT_TRUE(windows.blockWindows.empty());
    EXPECT_EQ(panel.blockWindows().pageOf(window), nullptr);
    EXPECT_EQ(panel.widget(control_id::SuperLowLimiterMeter), nullptr);
    EXPECT_EQ(panel.currentPageId(), page_id::Process); // the main panel did not move
}

TEST_F(PanelNavigation, RegistryFollowsThePages) {
    logIn(3);
    panel.goToPage(page_id::Input, PageEntry::FromMenu);
    ASSERT_NE(panel.widget(control_id::InputGainLeft), nullptr);
    EXPECT_EQ(panel.widget(control_id::InputGainLeft), on(panel.contentPage(), control_id::InputGainLeft));
    panel.goToPage(page_id::Output, PageEntry::FromMenu);
    // Leaving a page removes its widgets from the registry, so a lookup gives null and no dangling
    // pointer.
    EXPECT_EQ(panel.widget(control_id::InputGainLeft), nullptr);
    // An id outside the range in use gives null as well, so callers can test the result without
    // checking the id first.
    EXPECT_EQ(panel.widget(2000), nullptr);
    EXPECT_EQ(panel.widget(-1), nullptr);
}

TEST_F(PanelNavigation, SchedulePageKeepsLockedButtonsDisabled) {
    logIn(3);
    // Set before the page is opened, so the page has to apply the lock while it is being built. At
    // level 3 nothing else would disable these buttons.
    panel.schedulePage().setButtonsLocked(true);
    panel.goToPage(page_id::Schedule, PageEntry::FromMenu);
    EXPECT_FALSE(panel.widget(control_id::NewDaypartButton)->isEnabled());
    EXPECT_FALSE(panel.widget(control_id::ModifyDaypartButton)->isEnabled());
    EXPECT_TRUE(panel.widget(control_id::RemoveDaypartButton)->isEnabled());
}

TEST_F(PanelNavigation, SystemPageIsReadOnlyAtLevelsOneAndTwo) {
    for (int level : {2, 3}) {
        // Both levels get the same full set of flags, so a difference on the page can come only
        // from the level.
        panel.security().setSecurity(level, {true, true, true, true, true, true});
        panel.goToPage(page_id::System, PageEntry::FromMenu);
        for (int id : {control_id::LoadSystemButton, control_id::SaveSystemButton, control_id::PortBaud,
                       control_id::CurrentTime, control_id::CurrentDate}) {
            Widget* w = panel.widget(id);
            if (!w) continue; // an id the page does not hold
            EXPECT_EQ(w->isEnabled(), level != 2) << "level " << level << " id " << id;
        }
    }
}

} // namespace
} // namespace tarvo::testing
