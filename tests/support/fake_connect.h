#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "connection/connect_ui.h"
#include "connection/session_port.h"

namespace tarvo::testing {

// Records what the flow does, in order, in one log shared by the fakes.
using Log = std::vector<std::string>;

class FakeConnectUi final : public ConnectUi {
public:
    explicit FakeConnectUi(Log& log) : log_(log) {}

    std::optional<std::string> typedPassword; // nothing: Cancel
    std::vector<int> icons;
    std::vector<std::string> messages;
    std::function<void()> tick;
    std::function<void()> cancel;
    std::string target;
    bool open = false;
    int stepMs = 0;

    void openConnecting(std::string_view shown, std::function<void()> onCancel) override {
        open = true;
        target = shown;
        cancel = std::move(onCancel);
        log_.push_back("open");
    }
    // The window's Cancel button, while the window is open.
    void pressCancel() {
        if (!open || !cancel) return;
        log_.push_back("press cancel");
        auto c = cancel; // the cancel closes the window
        c();
    }
    void startTicks(std::function<void()> t, int ms) override {
        tick = std::move(t);
        stepMs = ms;
    }
    void showConnectingIcon(int id) override { icons.push_back(id); }
    void closeConnecting() override {
        // Closing a window that is not open leaves no log entry, so a repeated close does not
        // show.
        if (open) log_.push_back("close");
        open = false;
        // Emptying tick also stops a ticks() loop under way: if the second of five ticks closes
        // the window, the other three do not run.
        tick = nullptr;
        cancel = nullptr;
    }
    std::optional<std::string> askPassword() override {
        log_.push_back("ask");
        return typedPassword;
    }
    void showMessage(std::string_view text) override {
        messages.emplace_back(text);
        log_.push_back("message");
    }
    // Lets time pass while the session is opening: n window ticks.
    void ticks(int n) {
        for (int i = 0; i < n && tick; ++i) {
            auto t = tick; // a tick may close the window
            t();
        }
    }

private:
    Log& log_;
};

class FakeSession final : public SessionPort {
public:
    explicit FakeSession(Log& log) : log_(log) {}

    int32_t result = 0;
    bool connects = true; // connectResult 0 after the attempt
    std::function<void()> whileOpening;
    std::string target, password, modemInit;
    int opens = 0;
    // Stays at this value until setSessionResult is called; openSession does not touch it.
    int32_t session = -1000;
    int32_t connect = -1000;
    std::string style = "FM7.5";
    ConnectFailure failure;
    bool accepted = false; // the unit took the password
    bool cancelled = false;

    int32_t openSession(std::string_view t, std::string_view p, std::string_view m) override {
        ++opens;
        target = t;
        password = p;
        modemInit = m;
        log_.push_back("openSession");
        // Set before the hook runs, so whileOpening already sees the attempt's outcome through
        // connectResult. result is read after the hook, which may still change it.
        connect = connects ? 0 : -1;
        if (whileOpening) whileOpening();
        return result;
    }
    int32_t connectResult() const override { return connect; }
    int32_t sessionResult() const override { return session; }
    void setSessionResult(int32_t r) override { session = r; }
    void logout() override { log_.push_back("logout"); }
    void disconnect() override {
        log_.push_back("disconnect");
        connect = -1000;
    }
    void cancelAttempt() override {
        log_.push_back("cancelAttempt");
        // Only recorded: the value openSession returns stays whatever result holds.
        cancelled = true;
    }
    ConnectFailure connectFailure() const override { return failure; }
    bool loginAccepted() const override { return accepted; }
    std::string unitStyle() const override { return style; }
    std::vector<std::string> supportedStyles() const override { return {"FM7.5", "", "AM7.5"}; }

private:
    Log& log_;
};

} // namespace tarvo::testing
