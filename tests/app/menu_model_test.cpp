/*
 * Checks which menu items are enabled and checked at the start, after a connect at various levels
 * and after a disconnect. Each test builds its own MenuModel, so nothing carries over between
 * them. Most of them set a state with setEnabled() and update() and then read it back by menu id.
 * In the update() calls the first argument is true when disconnected, followed by the level, the
 * permission for presets and whether the connection is serial.
 */
#include "app/menu_model.h"

#include <gtest/gtest.h>

#include "tables/menu_ids.h"

namespace tarvo {
namespace {

using namespace menu;

// The items of both file groups, for the tests at levels 3 and 0, where all of them are expected
// to be in the same state.
const int kFileItems[] = {OpenPresetFile, SavePreset, SavePresetAs, PrintPreset,
                          OpenSystemFile, SaveSystem, SaveSystemAs, PrintSystem};

TEST(MenuModel, InitialStatesBeforeAnyConnection) {
    MenuModel m;
    struct {
        int id;
        bool enabled;
    } expected[] = {{OpenPresetFile, true}, {SavePreset, false},    {SavePresetAs, false},
                    {PrintPreset, false},   {OpenSystemFile, true}, {SaveSystem, false},
                    {SaveSystemAs, false},  {PrintSystem, false},   {ChangePassword, false},
                    {Exit, true},           {Connect, true},        {Disconnect, false},
                    {EditConnection, true}, {AutoConnect, true},    {EditTriggerScripts, false},
                    {Reboot, false},        {About, true}};
    // The id is printed on a failure, since the loop would otherwise not show which row was wrong.
    for (auto e : expected) EXPECT_EQ(m.isEnabled(e.id), e.enabled) << e.id;
    EXPECT_FALSE(m.isChecked(AutoConnect));
    // The titles below are read by index, so the test has to stop here if the number of menus is
    // wrong.
    ASSERT_EQ(m.menus().size(), 4u);
    EXPECT_EQ(m.menus()[0].title, "&File");
    EXPECT_EQ(m.menus()[1].title, "&Options");
    EXPECT_EQ(m.menus()[2].title, "&View"); // after Options, before Help
    EXPECT_EQ(m.find(SavePresetAs)->text, "Save Preset &As...");
}

TEST(MenuModel, LevelThreeLeavesEveryFileItemEnabled) {
    MenuModel m;
    // update() does not enable the two plain save items on a connect. Without these calls the loop
    // below would fail for them.
    m.setEnabled(SavePreset, true); // a preset and a system file were opened before
    m.setEnabled(SaveSystem, true);
    m.update(false, 3, true, false);
    for (int id : kFileItems) EXPECT_TRUE(m.isEnabled(id)) << id;
    EXPECT_TRUE(m.isEnabled(EditTriggerScripts));
    EXPECT_FALSE(m.isEnabled(Connect));
    EXPECT_TRUE(m.isEnabled(Disconnect));
    EXPECT_TRUE(m.isEnabled(Reboot));
}

TEST(MenuModel, ConnectingLeavesTheSaveItemsAsTheyWere) {
    MenuModel m;
    // Save Preset As becomes available with the connection alone, while Save Preset and Save
    // System keep the gray state they started with.
    m.update(false, 4, true, false);
    EXPECT_FALSE(m.isEnabled(SavePreset));
    EXPECT_FALSE(m.isEnabled(SaveSystem));
    EXPECT_TRUE(m.isEnabled(SavePresetAs));
}

TEST(MenuModel, LevelZeroGraysFileItemsAndTriggerScripts) {
    MenuModel m;
    m.update(false, 0, false, false); // level 0 may not open 605 by default
    for (int id : kFileItems) EXPECT_FALSE(m.isEnabled(id)) << id;
    EXPECT_FALSE(m.isEnabled(EditTriggerScripts));
}

// At level 2 the system items are gray, although level 3 enables them. The preset items stay
// available through the third argument.
TEST(MenuModel, PresetPermissionKeepsPresetItemsAtLowLevels) {
    MenuModel m;
    m.update(false, 2, true, false);
    EXPECT_TRUE(m.isEnabled(OpenPresetFile));
    EXPECT_TRUE(m.isEnabled(SavePresetAs));
    EXPECT_FALSE(m.isEnabled(OpenSystemFile));
    EXPECT_FALSE(m.isEnabled(SaveSystemAs));
}

// Unlike a connect, a disconnect does change the plain save items: both were enabled before and
// must end gray.
TEST(MenuModel, DisconnectGraysSaveItemsAgain) {
    MenuModel m;
    m.setEnabled(SavePreset, true);
    m.setEnabled(SaveSystem, true);
    m.update(false, 3, true, false);
    m.update(true, 0, false, false);
    EXPECT_FALSE(m.isEnabled(SavePreset));
    EXPECT_FALSE(m.isEnabled(SaveSystem));
    EXPECT_TRUE(m.isEnabled(OpenPresetFile));
    EXPECT_TRUE(m.isEnabled(Connect));
    EXPECT_FALSE(m.isEnabled(Disconnect));
}

TEST(MenuModel, ChangePasswordOnlyOverSerialWhileConnected) {
    MenuModel m;
    m.update(false, 3, true, false);
    EXPECT_FALSE(m.isEnabled(ChangePassword));
    m.update(false, 3, true, true);
    EXPECT_TRUE(m.isEnabled(ChangePassword));
    // The serial argument is still true here, so being disconnected must be enough to gray the
    // item.
    m.update(true, 0, false, true);
    EXPECT_FALSE(m.isEnabled(ChangePassword));
}

TEST(MenuModel, ZoomChecksExactlyOneItem) {
    MenuModel m;
    m.setZoomChecked(200);
    // Goes through every zoom level, so a second item left checked fails the test as well.
    for (int z : kZoomLevels) EXPECT_EQ(m.isChecked(zoomMenuId(z)), z == 200) << z;
}

} // namespace
} // namespace tarvo
