#pragma once
#include <functional>
#include <string>
#include <vector>

#include "panel/pane_input.h"

namespace tarvo::testing {

// A PaneInput that writes down every call as a short line ("down 3 4").
class RecordingInput final : public PaneInput {
public:
    void leftButtonDown(const PaneEvent&, int x, int y) override { note("down " + xy(x, y)); }
    void leftButtonUp(const PaneEvent&, int x, int y) override { note("up " + xy(x, y)); }
    void mouseMove(const PaneEvent&, int x, int y, bool held) override {
        note("move " + xy(x, y) + (held ? " held" : ""));
    }
    void wheel(const PaneEvent&, int amount) override { note("wheel " + std::to_string(amount)); }
    void key(const PaneEvent&, int code) override { note("key " + std::to_string(code)); }
    void character(const PaneEvent&, unsigned char c) override { note(std::string("char ") + static_cast<char>(c)); }

    std::vector<std::string> calls;
    // Runs after a call is written down (a handler that opens a loop, say).
    std::function<void(const std::string&)> onCall;

private:
    static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    void note(const std::string& call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

} // namespace tarvo::testing
