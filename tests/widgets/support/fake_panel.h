/*
 * Stands in for both the page that holds widgets and the host they call, and keeps a record of
 * each request for a test to compare. Replies come from fields the test fills in beforehand:
 * answers, menuButtonShown and dateTime.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "widgets/widget_container.h"
#include "widgets/widget_host.h"

namespace tarvo::test {

// A panel that records what widgets ask of it, and a page that holds them.
class FakePanel : public WidgetHost, public WidgetContainer {
public:
    // Holds copies of the strings, so a record stays valid after the caller's text is gone.
    struct Box {
        std::string text;
        std::string title;
        int kind;
        int secondDefault;
    };

    // What setValue was called with, in order.
    std::vector<std::pair<int, int>> sentValues;
    std::vector<Box> boxes;
    // Answer of the next message boxes (1 when empty).
    std::vector<int> answers;
    std::vector<std::pair<int, PageEntry>> pagesShown;
    bool menuButtonShown = false;
    UnitDateTime dateTime;
    std::vector<std::vector<int>> clocks; // setClock calls
    std::vector<std::vector<int>> timesSent;
    std::vector<std::vector<int>> datesSent;
    int scriptEditorCloses = 0;

    int setValue(int controlId, int position) override {
        sentValues.emplace_back(controlId, position);
        return 0;
    }
    // Takes answers from the front, one per box, so a test lists them in the order of the
    // questions. A null title is recorded as an empty string, and the caller's text is left
    // unchanged.
    int messageBox(std::string& text, const char* title, int kind, int secondDefault) override {
        boxes.push_back(Box{text, title ? title : "", kind, secondDefault});
        if (answers.empty()) return 1;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    void goToPage(int pageId, PageEntry entry) override { pagesShown.emplace_back(pageId, entry); }
    bool mainMenuButtonShown() const override { return menuButtonShown; }
    UnitDateTime unitDateTime() override { return dateTime; }
    void setClock(int h, int m, int s) override { clocks.push_back({h, m, s}); }
    int setTime(int h, int m, int s) override {
        timesSent.push_back({h, m, s});
        return 0;
    }
    int setDate(int year, int month, int day) override {
        datesSent.push_back({year, month, day});
        return 0;
    }
    void closeScriptEditor() override { ++scriptEditorCloses; }

    // The container is its own host. The method is const but the host must be modifiable, so the
    // const is cast away, which requires that the panel itself was not created const.
    WidgetHost* widgetHost() const override { return const_cast<FakePanel*>(this); }
    int containerPageId() const override { return 0; }
};

} // namespace tarvo::test
