/*
 * Takes the place of the dialogs, the progress window and the event queue that a file operation
 * uses, without a screen. Messages and questions go into one list in call order, while progress
 * calls overwrite the last values and raise counters. A test fills answers, onPump and sleepFromMs
 * before it runs the operation and reads the records afterwards.
 */
#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "documents/document_ui.h"

namespace tarvo::testing {

// Records what a file operation showed; questions are answered from a queue
// (OK when it is empty); pauses are counted, and only those of sleepFromMs or
// more are slept (the waits for the unit, not the pauses between pairs).
class FakeDocumentUi final : public DocumentUi {
public:
    struct Shown {
        std::string text;
        MessageIcon icon;
        bool question;
    };
    struct Event {
        int32_t id;
        int64_t first;
        int64_t second;
    };

    void message(const std::string& text, MessageIcon icon) override { shown.push_back({text, icon, false}); }
    bool askOkCancel(const std::string& text) override {
        shown.push_back({text, MessageIcon::Question, true});
        if (answers.empty()) return true;
        // Answers are used front to back: with {true, false} the first question gets OK, the
        // second Cancel, and a third OK again.
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
    void openProgress(const std::string& title, const std::string& text, int range) override {
        progressTitle = title;
        progressText = text;
        progressRange = range;
        progressPosition = 0;
        progressOpen = true;
        ++progressOpens;
    }
    void setProgress(int position) override {
        // The move is counted and still stored, so a stray call shows without stopping the
        // operation.
        if (!progressOpen) ++progressMovesWhileClosed;
        progressPosition = position;
    }
    void closeProgress() override { progressOpen = false; }
    void pumpPending() override {
        ++pumps;
        // Runs in the middle of the operation, so a test can act there.
        if (onPump) onPump();
    }
    void pause(int ms) override {
        pauses.push_back(ms);
        // With the default of 100, pause(99) is only recorded and pause(100) also sleeps.
        if (ms >= sleepFromMs) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    void postLinkEvent(int32_t id, int64_t first, int64_t second) override { posted.push_back({id, first, second}); }

    int pausesOf(int ms) const {
        int n = 0;
        for (int p : pauses) n += p == ms;
        return n;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Shown& s : shown) out.push_back(s.text);
        return out;
    }

    std::deque<bool> answers;
    std::vector<Shown> shown;
    std::vector<int> pauses;
    std::vector<Event> posted;
    std::function<void()> onPump;
    int sleepFromMs = 100;
    std::string progressTitle;
    std::string progressText;
    // Stays -1 until openProgress(), which tells "never opened" from position 0.
    int progressRange = -1;
    int progressPosition = -1;
    bool progressOpen = false;
    int progressOpens = 0;
    int progressMovesWhileClosed = 0;
    int pumps = 0;
};

} // namespace tarvo::testing
