/*
 * Checks the Qt side of the document user interface: the progress window is a real widget
 * inspected through its controls, while messages, event pumping, pauses and posted events are
 * caught by hooks. Hooks are handed over at construction, so each test fills them in first. A hook
 * left empty falls back to built-in behaviour, as the two pause tests show from both sides.
 */
#include "documents/qt/qt_document_ui.h"

#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/qt/dialog_controls.h"
#include "documents/qt/progress_window.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

struct Shown {
    std::string text;
    MessageIcon icon;
    bool question;
};

TEST(QtDocumentUiTest, ProgressWindowShowsTitleTextAndBar) {
    tarvo::testing::qtApp();
    QtDocumentUi ui(nullptr, {});
    ui.openProgress("Load Progress", "Loading File...", 133);
    ProgressWindow* window = ui.progressWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->property("dialogId").toInt(), 2000);
    EXPECT_EQ(window->windowTitle(), "Load Progress");
    auto* text = findControl<QLabel>(window, ProgressWindow::kTextId);
    auto* bar = findControl<QProgressBar>(window, ProgressWindow::kBarId);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(text->text(), "Loading File...");
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 133);
    EXPECT_EQ(bar->value(), 0);
    ui.setProgress(40);
    EXPECT_EQ(bar->value(), 40);
    ui.setProgress(500); // more pairs than the list: the bar stays full
    // QProgressBar ignores a value outside its range, so without a limit applied beforehand the
    // bar would still read 40 here.
    EXPECT_EQ(bar->value(), 133);
    ui.closeProgress();
    EXPECT_EQ(ui.progressWindow(), nullptr);
    ui.setProgress(3); // nothing open: ignored
}

TEST(QtDocumentUiTest, MessagesQuestionsPumpPauseAndPostGoThroughTheHooks) {
    tarvo::testing::qtApp();
    std::vector<Shown> shown;
    int pumps = 0;
    std::vector<std::array<int64_t, 3>> posted;
    QtDocumentUi::Hooks hooks;
    hooks.messages = [&](const std::string& text, MessageIcon icon, bool question, QWidget*) {
        shown.push_back({text, icon, question});
        // The answer follows the number of calls so far: the message is call 1, the first question
        // is call 2 and gets true, the second is call 3 and gets false. Adding a call before the
        // questions swaps their answers.
        return shown.size() % 2 == 0;
    };
    hooks.pumpPending = [&] { ++pumps; };
    hooks.postLinkEvent = [&](int32_t id, int64_t a, int64_t b) { posted.push_back({id, a, b}); };
    QtDocumentUi ui(nullptr, hooks);

    ui.message("Preset not changed. Load aborted.", MessageIcon::Stop);
    EXPECT_TRUE(ui.askOkCancel("Sure?"));
    EXPECT_FALSE(ui.askOkCancel("Really?"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(shown[0].question);
    EXPECT_EQ(shown[1].icon, MessageIcon::Question);
    EXPECT_TRUE(shown[1].question);

    // Without a pause hook the pause keeps pumping until its time is over.
    const auto start = std::chrono::steady_clock::now();
    ui.pause(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_GT(pumps, 1);

    ui.postLinkEvent(1030, 6, 0);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], (std::array<int64_t, 3>{1030, 6, 0}));
}

TEST(QtDocumentUiTest, APauseHookReplacesTheWait) {
    tarvo::testing::qtApp();
    std::vector<int> pauses;
    QtDocumentUi::Hooks hooks;
    hooks.pause = [&](int ms) { pauses.push_back(ms); };
    QtDocumentUi ui(nullptr, hooks);
    // The hook gets the full time in milliseconds, and its return ends the pause.
    ui.pause(100);
    EXPECT_EQ(pauses, std::vector<int>{100});
}

} // namespace
} // namespace tarvo
