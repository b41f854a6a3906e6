#pragma once
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <vector>

#include "gateway/access/server_access_config.h"
#include "gateway/alarm_thresholds.h"

namespace tarvo::gateway {

// One unit the gateway keeps logged in ([unit.NAME] of the config file).
struct UnitConfig {
    QString name;
    QString target;     // as written in the file
    QString linkTarget; // what the link connects to
    int level = 1;      // the least level the login must grant (1 to 4)
    QString passwordFile;
    QString passwordCredential;
    bool onDemand = false;
    double onDemandIdleSeconds = 60; // an on-demand unit is let go after this long without requests
    AlarmThresholds alarms;

    bool operator==(const UnitConfig&) const = default;
};

struct GatewayConfig {
    ServerAccessConfig server; // the [server] group
    std::vector<UnitConfig> units;
};

struct ConfigReading {
    GatewayConfig config;
    QStringList problems;     // empty: the file is fine
    bool serverUsable = true; // false: [server] has a problem, so the service cannot start
};

inline constexpr const char* kDefaultConfigPath = "/etc/tarvo/gateway.conf";

// Reads and checks the config file (INI). Every problem is named with its
// group and key; units with a problem are left out of config.units.
ConfigReading readGatewayConfig(const QString& path);

// "Engineer" or "4" and so on; 0 for an unknown name.
int levelFromText(const QString& text);
QString levelName(int level);

} // namespace tarvo::gateway
