#pragma once
#include "connection/session_port.h"

namespace tarvo {

class Panel;

// The session of the program's one panel and its link: the link opens and
// closes it, the panel keeps its results and shows its state.
class PanelSessionPort final : public SessionPort {
public:
    explicit PanelSessionPort(Panel& panel) : panel_(panel) {}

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

private:
    Panel& panel_;
};

} // namespace tarvo
