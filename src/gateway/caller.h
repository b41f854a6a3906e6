#pragma once
#include <QHostAddress>
#include <QString>
#include <functional>
#include <optional>

class QHttpServerRequest;

namespace tarvo::gateway {

// Who may do what: viewers read, operators also change presets, engineers
// also set parameters and hand the unit over.
enum class Role { Viewer, Operator, Engineer };
struct Identity {
    QString user;
    Role role = Role::Viewer;
};

// Tells who sends a request; nothing: the caller is not known (401).
using IdentifyFunction = std::function<std::optional<Identity>(const QHttpServerRequest&)>;

// The gateway's own rule while there is no users file: on a loopback
// listener every caller is {"local", Engineer}.
IdentifyFunction localEngineerIdentify();

// Empty when the gateway may listen on address; else why not. Without TLS
// and a users file only loopback addresses are allowed.
QString listenProblem(const QHostAddress& address, bool haveTls, bool haveUsers);

const char* roleName(Role role);

} // namespace tarvo::gateway
