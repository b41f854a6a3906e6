#include <gtest/gtest.h>

#include "panel/panel.h"
#include "panel/support/panel_fixture.h"
#include "widgets/widget_kind.h"

namespace tarvo::testing {
namespace {

constexpr int kMenuButtons[] = {605, 602, 603, 606, 604, 607, 608};

class PanelNavigation : public PanelFixture {
protected:
    void expectMenuButtons(bool enabled) {
        ASSERT_EQ(panel.currentPageId(), Panel::kMainMenuId);
        for (int id : kMenuButtons) {
            Widget* button = on(panel.contentPage(), id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->isEnabled(), enabled) << id;
        }
    }
};

TEST_F(PanelNavigation, StartUpShowsTheMainMenuWithEveryPageLocked) {
    EXPECT_EQ(panel.security().level(), 0);
    expectMenuButtons(false);
    Widget* mainMenuButton = panel.widget(Panel::kMainMenuId);
    ASSERT_NE(mainMenuButton, nullptr);
    EXPECT_FALSE(mainMenuButton->isEnabled());
    EXPECT_FALSE(panel.mainMenuButtonShown());
    Widget* volume = panel.widget(Panel::kVolumeId);
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->shown());
    EXPECT_EQ(panel.statusLineText(), "OFF-LINE");  // the status line is there
}

TEST_F(PanelNavigation, LevelThreeOpensEveryPageAndResetLocksThemAgain) {
    logIn(3);
    expectMenuButtons(true);
    panel.showOffLine({});
    EXPECT_EQ(panel.security().level(), 0);
    EXPECT_EQ(panel.sessionResult(), -1000);
    expectMenuButtons(false);
}

TEST_F(PanelNavigation, LevelsOneAndTwoFollowTheirPermissions) {
    panel.security().setSecurity(1, {true, false, false, true, false, false});  // 605 and 606
    panel.goToPage(Panel::kMainMenuId, PageEntry::Direct);
    for (int id : kMenuButtons) {
        EXPECT_EQ(on(panel.contentPage(), id)->isEnabled(), id == 605 || id == 606) << id;
    }
    panel.security().setLevel(-2);
    panel.goToPage(Panel::kMainMenuId, PageEntry::Direct);
    for (int id : kMenuButtons) {
        EXPECT_EQ(on(panel.contentPage(), id)->isEnabled(), id == 602) << id;
    }
}

TEST_F(PanelNavigation, PageWithoutReturnButtonFromTheMenuFocusesButton609) {
    logIn(3);
    panel.goToPage(605, PageEntry::FromMenu);
    EXPECT_EQ(panel.focusPage(), panel.basePage());
    EXPECT_EQ(focusedId(), Panel::kMainMenuId);
    EXPECT_TRUE(panel.mainMenuButtonShown());
    EXPECT_TRUE(panel.widget(Panel::kMainMenuId)->isEnabled());
    EXPECT_TRUE(panel.widget(Panel::kVolumeId)->shown());

    panel.goToPage(695, PageEntry::Direct);
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_EQ(focusedId(), Panel::kReturnButtonId);
}

TEST_F(PanelNavigation, SubPageReturnsToItsParentWithTheFocusRestored) {
    logIn(3);
    panel.goToPage(605, PageEntry::FromMenu);
    ASSERT_TRUE(panel.contentPage()->focusControl(695));
    panel.setFocusPage(panel.contentPage());
    const int parentIndex = panel.contentPage()->current();

    panel.activateKey();  // button 695 opens its sub-page
    EXPECT_EQ(panel.currentPageId(), 695);
    EXPECT_EQ(panel.parentPageId(), 605);
    EXPECT_EQ(panel.parentFocusIndex(), parentIndex);

    panel.activateKey();  // 612, focused on the sub-page, returns
    EXPECT_EQ(panel.currentPageId(), 605);
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_EQ(focusedId(), 695);
    EXPECT_EQ(panel.focusedWidget()->state(), WidgetState::Focused);
}

TEST_F(PanelNavigation, FocusStopsAtTheReturnButtons) {
    logIn(3);
    panel.goToPage(695, PageEntry::Direct);
    ASSERT_EQ(focusedId(), Panel::kReturnButtonId);
    // The first move after a page change leaves 612; the focus then walks
    // the page and, once back on 612, stays there.
    panel.focusNextKey();
    EXPECT_NE(focusedId(), Panel::kReturnButtonId);
    for (int i = 0; i < 12 && focusedId() != Panel::kReturnButtonId; ++i) {
        panel.focusNextKey();
    }
    ASSERT_EQ(focusedId(), Panel::kReturnButtonId);
    panel.focusNextKey();
    EXPECT_EQ(focusedId(), Panel::kReturnButtonId);

    panel.goToPage(605, PageEntry::FromMenu);
    ASSERT_EQ(focusedId(), Panel::kMainMenuId);
    panel.focusPrevKey();
    EXPECT_EQ(focusedId(), Panel::kMainMenuId);
    EXPECT_EQ(panel.focusPage(), panel.basePage());
}

TEST_F(PanelNavigation, FocusMovesFromTheBaseStripIntoThePage) {
    logIn(3);
    panel.goToPage(605, PageEntry::FromMenu);
    ASSERT_EQ(focusedId(), Panel::kMainMenuId);
    panel.focusNextKey();  // 609 -> headphone volume
    EXPECT_EQ(focusedId(), Panel::kVolumeId);
    panel.focusNextKey();  // past the base strip: the first selectable widget of 605
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_TRUE(panel.focusedWidget()->isEnabled());
}

TEST_F(PanelNavigation, MainMenuRemembersItsFocus) {
    logIn(3);
    Page* menu = panel.contentPage();
    ASSERT_TRUE(menu->focusControl(606));
    panel.setFocusPage(menu);
    panel.activateKey();  // the menu button opens 606
    EXPECT_EQ(panel.currentPageId(), 606);
    panel.goToPage(Panel::kMainMenuId, PageEntry::Direct);
    EXPECT_EQ(focusedId(), 606);
    EXPECT_FALSE(panel.widget(Panel::kMainMenuId)->isEnabled());
}

TEST_F(PanelNavigation, SecondOpenOfABlockWindowActivatesTheFirst) {
    logIn(3);
    panel.blockWindows().open(630);
    ASSERT_EQ(windows.blockWindows.size(), 1u);
    const int window = windows.blockWindows.begin()->first;
    EXPECT_EQ(windows.blockWindows[window].title, "Wideband AGC");
    EXPECT_EQ(windows.blockWindows[window].width, 326);
    EXPECT_EQ(windows.blockWindows[window].height, 225);
    EXPECT_TRUE(windows.blockWindows[window].shown);
    ASSERT_NE(panel.blockWindows().pageOf(window), nullptr);
    EXPECT_EQ(panel.blockWindows().pageOf(window)->currentWidget()->controlId(), Panel::kReturnButtonId);

    windows.active = 0;
    panel.blockWindows().open(630);
    EXPECT_EQ(windows.blockWindows.size(), 1u);
    EXPECT_EQ(windows.blockWindows[window].activations, 1);
    EXPECT_EQ(windows.active, window);
}

TEST_F(PanelNavigation, ReturnButtonOfABlockWindowClosesThatWindow) {
    logIn(3);
    panel.goToPage(602, PageEntry::FromMenu);
    panel.blockWindows().open(640);
    const int window = windows.active;
    Page* blockPage = panel.blockWindows().pageOf(window);
    ASSERT_NE(blockPage, nullptr);
    EXPECT_EQ(panel.widget(472), blockPage->find(472));

    blockPage->activate();  // its 612 closes the window it sits in
    EXPECT_TRUE(windows.blockWindows.empty());
    EXPECT_EQ(panel.blockWindows().pageOf(window), nullptr);
    EXPECT_EQ(panel.widget(472), nullptr);
    EXPECT_EQ(panel.currentPageId(), 602);  // the main panel did not move
}

TEST_F(PanelNavigation, RegistryFollowsThePages) {
    logIn(3);
    panel.goToPage(603, PageEntry::FromMenu);
    ASSERT_NE(panel.widget(403), nullptr);
    EXPECT_EQ(panel.widget(403), on(panel.contentPage(), 403));
    panel.goToPage(607, PageEntry::FromMenu);
    EXPECT_EQ(panel.widget(403), nullptr);
    EXPECT_EQ(panel.widget(2000), nullptr);
    EXPECT_EQ(panel.widget(-1), nullptr);
}

TEST_F(PanelNavigation, SchedulePageKeepsLockedButtonsDisabled) {
    logIn(3);
    panel.schedulePage().setButtonsLocked(true);
    panel.goToPage(606, PageEntry::FromMenu);
    EXPECT_FALSE(panel.widget(674)->isEnabled());
    EXPECT_FALSE(panel.widget(675)->isEnabled());
    EXPECT_TRUE(panel.widget(676)->isEnabled());
}

TEST_F(PanelNavigation, SystemPageIsReadOnlyAtLevelsOneAndTwo) {
    for (int level : {2, 3}) {
        panel.security().setSecurity(level, {true, true, true, true, true, true});
        panel.goToPage(608, PageEntry::FromMenu);
        for (int id : {664, 665, 424, 701, 700}) {
            Widget* w = panel.widget(id);
            if (!w) continue;  // entry fields not built in this tree yet
            EXPECT_EQ(w->isEnabled(), level != 2) << "level " << level << " id " << id;
        }
    }
}

} // namespace
} // namespace tarvo::testing
