/*
 * Reads the access settings from the [server] group and splits the listen text into address and
 * port. The paths are taken as written and not opened here. A listen text that cannot be read
 * leaves its reason in the error field, so callers look there before using address or port.
 */
#include "gateway/access/server_access_config.h"

namespace tarvo::gateway {

namespace {

const QString kGroup = QStringLiteral("server");

struct ListenSplit {
    QString host;
    QString port;
};

// "host:port", "[v6]:port", or a host alone.
ListenSplit splitListen(const QString& text) {
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0) return {text, {}};
        const QString after = text.mid(close + 1);
        return {text.mid(1, close - 1), after.startsWith(u':') ? after.mid(1) : after};
    }
    const qsizetype colon = text.lastIndexOf(u':');
    // Several colons without brackets mean a bare IPv6 address: "::1" is kept whole, where a split
    // at the last colon would give the host ":" and the port "1".
    if (colon < 0 || text.count(u':') > 1) return {text, {}};
    return {text.left(colon), text.mid(colon + 1)};
}

} // namespace

ServerAccessConfig readServerAccessConfig(QSettings& settings) {
    ServerAccessConfig config;
    settings.beginGroup(kGroup);
    const QString listen = settings.value(QStringLiteral("listen")).toString().trimmed();
    config.certificatePath = settings.value(QStringLiteral("certificate")).toString();
    config.keyPath = settings.value(QStringLiteral("key")).toString();
    config.usersPath = settings.value(QStringLiteral("users")).toString();
    settings.endGroup();
    // Without a listen text the defaults stand, loopback and port 8080, and that is no error.
    if (listen.isEmpty()) return config;

    const ListenSplit split = splitListen(listen);
    if (!config.address.setAddress(split.host)) {
        config.error = QStringLiteral("listen=%1: %2 is no IP address").arg(listen, split.host);
        return config;
    }
    if (!split.port.isEmpty()) {
        bool ok = false;
        const uint port = split.port.toUInt(&ok);
        // The range is tested before the cast to quint16, which would turn 65537 into 1.
        if (!ok || port > 65535) {
            config.error = QStringLiteral("listen=%1: %2 is no port number").arg(listen, split.port);
            return config;
        }
        config.port = static_cast<quint16>(port);
    }
    return config;
}

} // namespace tarvo::gateway
