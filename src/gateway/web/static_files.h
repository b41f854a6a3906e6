#pragma once
#include <QByteArray>
#include <QString>

class QHttpServer;
class QHttpServerResponse;

namespace tarvo::gateway {

// The browser pages, compiled into the program: / (the fleet), /unit/NAME
// (one unit's panel) and /static/FILE (their scripts and style). Every page
// is sent with a Content-Security-Policy that allows only the server's own
// scripts, styles and images and its WebSockets.
class StaticFiles {
public:
    static constexpr const char* kContentSecurityPolicy = "default-src 'self'; connect-src 'self' ws: wss:";

    // Registers the routes on server.
    static void serve(QHttpServer& server);
    // The response for one of the files by its name in static/ ("fleet.js"),
    // 404 for a name that is none of them.
    static QHttpServerResponse file(const QString& name);
};

} // namespace tarvo::gateway
