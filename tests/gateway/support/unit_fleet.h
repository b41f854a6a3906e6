#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {

// The unit of a fleet of one.
inline const QString kStudioA = QStringLiteral("Studio A");

// Simulated units and a gateway config for them in a private folder.
class UnitFleet {
public:
    struct Unit {
        QString name;
        std::unique_ptr<SimProcess> sim;
        int port = 0;
        QString extra; // more lines of its config group
    };

    // Starts one simulated unit per name (with the simulator's arguments).
    explicit UnitFleet(const QStringList& names, const std::vector<std::string>& simArgs = {});

    // A password file of the folder with the given mode.
    QString passwordFile(const QString& name, const QString& password, int mode = 0600) const;
    // Writes the config: [server] (by default on a free loopback port) and every unit
    // whose name is in names (all when empty), each with passwordFile.
    QString writeConfig(const QStringList& names = {}) const;
    Unit& unit(const QString& name);
    // Stops a unit and starts it again on the same port.
    void stopUnit(const QString& name);
    bool restartUnit(const QString& name, const std::vector<std::string>& simArgs = {});
    const TempFolder& folder() const { return folder_; }

    QString defaultPasswordFile;
    QString listen = QStringLiteral("127.0.0.1:0"); // [server] listen=
    QString serverExtra;                            // more lines of [server]

private:
    TempFolder folder_;
    std::vector<Unit> units_;
};

} // namespace tarvo::testing
