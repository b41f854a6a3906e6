#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWebSocket;

namespace tarvo::gateway {

// What a WebSocket's credentials allow: who it is and whether it may work
// the panel (its input goes to the unit) or only watch it. The gateway
// grants mayOperate to the Engineer role only: the panel reaches every
// parameter of the unit.
struct ViewerRights {
    QString user;
    bool mayOperate = false;
};

// nullopt: no valid credentials; the socket is closed.
using ViewerAdmission = std::function<std::optional<ViewerRights>(const QWebSocket&)>;

} // namespace tarvo::gateway
