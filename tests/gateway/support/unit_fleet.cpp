/*
 * Starts simulated units and writes the gateway config that points at them. The constructor starts
 * one simulator per name and records its port; writeConfig() then builds the text from the fields
 * as they stand, so a test changes listen, serverExtra or a unit's extra and calls it again. The
 * config and the password files lie in the fleet's own folder.
 */
#include "gateway/support/unit_fleet.h"

#include <sys/stat.h>

#include <QFile>

namespace tarvo::testing {

UnitFleet::UnitFleet(const QStringList& names, const std::vector<std::string>& simArgs) {
    defaultPasswordFile = passwordFile(QStringLiteral("password"), QStringLiteral("tarvo"));
    for (const QString& name : names) {
        Unit u;
        u.name = name;
        u.sim = std::make_unique<SimProcess>(simArgs);
        // Kept apart from the simulator because it outlives it: after stopUnit() the config and
        // restartUnit() still need the port.
        u.port = u.sim->port();
        units_.push_back(std::move(u));
    }
}

QString UnitFleet::passwordFile(const QString& name, const QString& password, int mode) const {
    const std::string path = folder_.file(name.toStdString());
    TempFolder::write(path, password.toStdString() + "\n");
    ::chmod(path.c_str(), static_cast<mode_t>(mode));
    return QString::fromStdString(path);
}

QString UnitFleet::writeConfig(const QStringList& names) const {
    QString text = QStringLiteral("[server]\nlisten=%1\n").arg(listen) + serverExtra;
    for (const Unit& u : units_) {
        if (!names.isEmpty() && !names.contains(u.name)) continue;
        text += QStringLiteral("[unit.%1]\ntarget=127.0.0.1:%2\n").arg(u.name).arg(u.port);
        // A unit whose extra lines name their own password_ setting does not get the default one.
        // Extra lines must end with a newline, or the next group would run into them.
        if (!u.extra.contains(QStringLiteral("password_")))
            text += QStringLiteral("password_file=%1\n").arg(defaultPasswordFile);
        text += u.extra;
    }
    // The name is fixed, so a second call replaces the file a running gateway was started with.
    const std::string path = folder_.file("gateway.conf");
    TempFolder::write(path, text.toStdString());
    return QString::fromStdString(path);
}

UnitFleet::Unit& UnitFleet::unit(const QString& name) {
    for (Unit& u : units_) {
        if (u.name == name) return u;
    }
    // An unknown name gives the first unit, so the fleet must not be empty.
    return units_.front();
}

void UnitFleet::stopUnit(const QString& name) { unit(name).sim.reset(); }

bool UnitFleet::restartUnit(const QString& name, const std::vector<std::string>& simArgs) {
    Unit& u = unit(name);
    std::vector<std::string> args = {"--port", std::to_string(u.port)};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    // The new simulator starts before the assignment destroys the old one, so stopUnit() has to
    // come first to free the port. The result tells whether the new one got that same port.
    u.sim = std::make_unique<SimProcess>(SimProcess::AsGiven{}, args);
    return u.sim->port() == u.port;
}

} // namespace tarvo::testing
