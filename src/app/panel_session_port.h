#pragma once
#include <string_view>

#include "connection/session_port.h"
#include "link/result_codes.h"

namespace tarvo {

class Panel;
class SupportLog;

// The session of the program's one panel and its link: the link opens and
// closes it, the panel keeps its results and shows its state.
class PanelSessionPort final : public SessionPort {
public:
    // log: where attempts and their results are written (may be null).
    explicit PanelSessionPort(Panel& panel, SupportLog* log = nullptr) : panel_(panel), log_(log) {}

    // Connect (the panel keeps the result), then log in.
    int32_t openSession(std::string_view target, std::string_view password, std::string_view modemInit) override;
    // The session ends: the panel shows the off-line state, with the link's
    // logout (when asked and a session is open) and close in between.
    void resetSession(bool logout);
    int32_t connectResult() const override;
    int32_t sessionResult() const override;
    void setSessionResult(int32_t result) override;
    void logout() override;
    void disconnect() override;
    void cancelAttempt() override;
    ConnectFailure connectFailure() const override;
    bool loginAccepted() const override;
    std::string unitStyle() const override;
    std::vector<std::string> supportedStyles() const override;

    // The result of the last openSession (connect, else login); NoSession
    // before the first.
    int32_t lastOpenResult() const { return lastOpen_; }

private:
    void logResult(std::string_view step, std::string_view target, int32_t code);

    Panel& panel_;
    SupportLog* log_;
    int32_t lastOpen_ = result::NoSession;
};

} // namespace tarvo
