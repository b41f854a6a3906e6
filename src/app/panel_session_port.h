#pragma once
#include "connection/session_port.h"

namespace tarvo {

class Panel;

// The session of the program's one panel and its link.
class PanelSessionPort final : public SessionPort {
public:
    explicit PanelSessionPort(Panel& panel) : panel_(panel) {}

    int32_t openSession(std::string_view target, std::string_view password, std::string_view modemInit) override;
    int32_t connectResult() const override;
    int32_t sessionResult() const override;
    void setSessionResult(int32_t result) override;
    void logout() override;
    void disconnect() override;
    std::string unitStyle() const override;
    std::vector<std::string> supportedStyles() const override;

private:
    Panel& panel_;
};

} // namespace tarvo
