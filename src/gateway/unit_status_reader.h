#pragma once
#include <QDateTime>

#include "gateway/unit_status.h"

namespace tarvo {
class Link;
class Panel;
} // namespace tarvo

namespace tarvo::gateway {

// Fills what a connected unit reports into status: style, version, level,
// its clock and offset from the host's clock at now, the preset on air and
// the latest meters. Unit thread.
void readLinkStatus(const Link& link, const Panel& panel, const QDateTime& now, UnitStatus& status);

} // namespace tarvo::gateway
