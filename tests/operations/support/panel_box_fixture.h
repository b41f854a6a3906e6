#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "panel/support/panel_fixture.h"
#include "support/sim_process.h"
#include "widgets/edit_field.h"
#include "tables/widget_type.h"

namespace tarvo::testing {

// What one panel message box showed when its loop started.
struct BoxSeen {
    int kind = -1;
    std::string text; // the message, or the name an entry started with
    std::string title;
    int focusedId = -100;
    bool busyShown = false;
};

// The real panel, whose message boxes the test answers in advance (through
// the fake windows' loop steps) and records as they come.
class PanelBoxFixture : public PanelFixture {
protected:
    // The next box is answered with that button.
    void answerWith(int buttonId) {
        windows.loopSteps.push_back([this, buttonId] {
            boxes.push_back(seeBox());
            if (panel.contentPage()->focusControl(buttonId)) panel.activateKey();
        });
    }
    // The next box is a name entry: finished with name, or cancelled.
    void enterName(std::optional<std::string> name) {
        windows.loopSteps.push_back([this, name] {
            boxes.push_back(seeBox());
            auto* entry = dynamic_cast<EditField*>(panel.focusedWidget());
            if (!entry) return; // the loop then ends by a close request, counted as unfinished
            if (name) entry->setEntryText(name->c_str());
            const int target = name ? EditField::OkPart : EditField::CancelPart;
            for (int i = 0; i < 40 && entry->focusedPart() != target; ++i) panel.focusPrevKey();
            panel.activateKey();
        });
    }
    // Every answer was used, every box ended by its answer, and no busy
    // notice was up under a box.
    void expectBoxesAnswered() {
        EXPECT_TRUE(windows.loopSteps.empty());
        EXPECT_EQ(windows.loopsLeftUnfinished, 0);
        for (const BoxSeen& b : boxes) EXPECT_FALSE(b.busyShown) << b.text;
        EXPECT_FALSE(panel.box().busyShown());
        EXPECT_FALSE(panel.box().isOpen());
    }
    // Whether a box asked as expected: its text, its kind of buttons and the
    // button it gave the focus to.
    static ::testing::AssertionResult asked(const BoxSeen& box, const std::string& text, int kind, int focusedId) {
        if (box.text == text && box.kind == kind && box.focusedId == focusedId) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the box asked \"" << box.text << "\" (kind " << box.kind << ", focus " << box.focusedId
               << "), not \"" << text << "\" (kind " << kind << ", focus " << focusedId << ")";
    }
    // Activates a button of the content page as Enter on it would.
    void press(int buttonId) {
        ASSERT_TRUE(panel.contentPage()->focusControl(buttonId)) << buttonId;
        panel.setFocusPage(panel.contentPage());
        panel.activateKey();
    }

    std::string boxTitle() const {
        Page* box = panel.contentPage();
        for (int i = 0; box && i < box->count(); ++i)
            if (box->widgetAt(i)->kind() == WidgetType::PageTitle && box->widgetAt(i)->text())
                return box->widgetAt(i)->text();
        return {};
    }
    BoxSeen seeBox() {
        BoxSeen seen;
        seen.kind = panel.box().kind();
        seen.busyShown = panel.box().busyShown();
        seen.focusedId = focusedId();
        seen.title = boxTitle();
        Page* box = panel.contentPage();
        for (int i = 0; i < box->count(); ++i) {
            Widget* w = box->widgetAt(i);
            if (w->kind() == WidgetType::Label && seen.text.empty() && w->text()) seen.text = w->text();
            if (auto* entry = dynamic_cast<EditField*>(w)) seen.text = entry->entryText();
        }
        return seen;
    }

    static bool waitFor(const std::function<bool()>& pred, int limitMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // How often the unit received exactly this line.
    static int linesReceived(const SimProcess& unit, const std::string& line) {
        const auto lines = unit.receivedLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<BoxSeen> boxes;
};

} // namespace tarvo::testing
