/*
 * Reads a unit's link state and single metric samples from a running gateway over HTTP.
 * waitForState() polls linkState(), so each try is a full request, and a missing link or state
 * reads as "" and simply keeps the poll going.
 */
#include "gateway/support/gateway_queries.h"

#include <QUrl>

namespace tarvo::testing {

QString unitPath(const QString& unit, const QString& rest) {
    // "Studio A" becomes Studio%20A; rest is added as it is, so it must already be encoded.
    return QStringLiteral("/api/v1/units/") + QString::fromLatin1(QUrl::toPercentEncoding(unit)) + rest;
}

QString linkState(GatewayProcess& gateway, const QString& unit) {
    return gateway.get(unitPath(unit)).json().value("link").toObject().value("state").toString();
}

std::optional<double> metric(GatewayProcess& gateway, const QString& series) {
    const QString text = QString::fromUtf8(gateway.get(QStringLiteral("/metrics")).body);
    for (const QString& line : text.split(u'\n')) {
        // The space after the series makes the whole name and label set match. For the line
        // tarvo_link_up{unit="A"} 1, mid() skips the series and the space and leaves "1".
        if (line.startsWith(series + u' ')) return line.mid(series.size() + 1).toDouble();
    }
    return std::nullopt;
}

bool waitForState(GatewayProcess& gateway, const QString& unit, const QString& state, int timeoutMs) {
    return waitUntil([&] { return linkState(gateway, unit) == state; }, timeoutMs);
}

} // namespace tarvo::testing
