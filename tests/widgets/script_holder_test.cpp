/*
 * Checks how the holder keeps two lists of scripts, start and end, and how it behaves as a widget
 * that can take the focus but has no area and paints nothing. Destroying it makes its page's host
 * close the script editor.
 */
#include "tables/control_ids.h"
#include "widgets/script_holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "widgets/support/fake_panel.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

TEST(ScriptHolder, CountsRunToTheLastScriptThatIsNotEmpty) {
    ScriptHolder holder;
    EXPECT_EQ(holder.controlId(), control_id::ScriptHolder);
    EXPECT_EQ(holder.kind(), WidgetType::ScriptHolder);
    std::vector<std::string> start(20), end(3);
    start[0] = "relay 1 on";
    start[4] = "preset 3";
    end[1] = "relay 1 off";
    holder.setScripts(start, end, 0x01);
    // The count is the last filled index plus one, so entries 0 and 4 give 5. Gaps inside the
    // count read as null, which callers have to expect.
    EXPECT_EQ(holder.startCount(), 5);
    EXPECT_EQ(holder.endCount(), 2);
    EXPECT_STREQ(holder.startScript(4), "preset 3");
    EXPECT_EQ(holder.startScript(1), nullptr);
    EXPECT_EQ(holder.endScript(0), nullptr);
    EXPECT_EQ(holder.endScript(20), nullptr);
    EXPECT_EQ(holder.partFlags(), 0x01);

    // A new set replaces the old one completely.
    holder.setScripts({}, {}, 0);
    EXPECT_EQ(holder.startCount(), 0);
    EXPECT_EQ(holder.startScript(0), nullptr);
}

TEST(ScriptHolder, TakesTheFocusDrawsNothingAndClosesTheEditorWithItsPage) {
    test::FakePanel panel;
    test::RasterSurface pane;
    {
        // The inner scope destroys the holder while the panel, declared outside, is still alive to
        // receive the close call.
        auto holder = std::make_unique<ScriptHolder>();
        holder->setPage(&panel);
        EXPECT_TRUE(holder->takeFocus(FocusDirection::Forward));
        holder->draw(pane);
        EXPECT_EQ(pane.count({0, 0, 320, 240}, test::RasterSurface::Unpainted), 320 * 240);
        EXPECT_TRUE(holder->bounds().isEmpty());
    }
    EXPECT_EQ(panel.scriptEditorCloses, 1);
}

} // namespace
} // namespace tarvo
