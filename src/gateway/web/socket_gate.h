#pragma once
#include <optional>

#include "gateway/web/viewer_admission.h"

class QWebSocket;

namespace tarvo::gateway {

// The checks every WebSocket of the web front passes first: the page's own
// origin and valid credentials. A refused socket is closed with 1008 and
// nullopt returned. An admitted one takes messages of at most
// kMaxInputMessageBytes from now on (a larger one closes it with 1009).
std::optional<ViewerRights> admitSocket(QWebSocket& socket, const ViewerAdmission& admission);

} // namespace tarvo::gateway
