#include "app/panel_session_port.h"

#include "link/link.h"
#include "panel/panel.h"

namespace tarvo {

int32_t PanelSessionPort::openSession(std::string_view target, std::string_view password,
                                      std::string_view modemInit) {
    return panel_.openSession(target, password, modemInit);
}

int32_t PanelSessionPort::connectResult() const { return panel_.connectResult(); }

int32_t PanelSessionPort::sessionResult() const { return panel_.sessionResult(); }

void PanelSessionPort::setSessionResult(int32_t result) { panel_.setSessionResult(result); }

void PanelSessionPort::logout() {
    if (Link* link = panel_.link()) link->logout();
}

void PanelSessionPort::disconnect() {
    if (Link* link = panel_.link()) link->disconnect();
}

std::string PanelSessionPort::unitStyle() const {
    Link* link = panel_.link();
    return link ? link->unitStyle() : std::string();
}

std::vector<std::string> PanelSessionPort::supportedStyles() const {
    return {Link::kSupportedStyles.begin(), Link::kSupportedStyles.end()};
}

} // namespace tarvo
