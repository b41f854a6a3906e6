/*
 * Checks a socket's origin before its credentials, so the admission callback never runs for
 * another site's page, and sets the size limits only on a socket that passed both.
 */
#include "gateway/web/socket_gate.h"

#include <QWebSocket>

#include "gateway/web/same_origin.h"
#include "gateway/web/web_close_codes.h"
#include "gateway/web/web_input_decoder.h"

namespace tarvo::gateway {

std::optional<ViewerRights> admitSocket(QWebSocket& socket, const ViewerAdmission& admission) {
    const auto refuse = [&socket](const char* why) {
        socket.close(static_cast<QWebSocketProtocol::CloseCode>(close_code::PolicyViolation), QString::fromLatin1(why));
        return std::nullopt;
    };
    if (!sameOrigin(socket.origin(), socket.requestUrl())) return refuse("another site's page");
    // Without an admission function everyone is refused; calling an empty std::function would
    // throw.
    std::optional<ViewerRights> rights = admission ? admission(socket) : std::nullopt;
    if (!rights) return refuse("not signed in");
    socket.setMaxAllowedIncomingMessageSize(kMaxInputMessageBytes);
    socket.setMaxAllowedIncomingFrameSize(kMaxInputMessageBytes);
    return rights;
}

} // namespace tarvo::gateway
