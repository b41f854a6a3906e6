#pragma once
#include <QByteArray>
#include <QString>

namespace tarvo::gateway {

// What a request path names.
enum class RouteKind {
    Units,        // /api/v1/units
    Unit,         // /api/v1/units/NAME
    Presets,      // /api/v1/units/NAME/presets
    SelectPreset, // /api/v1/units/NAME/preset
    Parameter,    // /api/v1/units/NAME/parameters/CONTROL
    Release,      // /api/v1/units/NAME/release
    Resume,       // /api/v1/units/NAME/resume
    FleetFeed,    // /api/v1/stream (a WebSocket)
    PanelFeed,    // /api/v1/units/NAME/panel (a WebSocket)
    OpenApi,      // /api/v1/openapi.json
    Metrics,      // /metrics
    Unknown,
};

enum class HttpMethod { Get, Post, Put, Other };

struct ApiRoute {
    RouteKind kind = RouteKind::Unknown;
    QString unit;    // percent-decoded
    QString control; // percent-decoded
};

// The route of a path as it came (percent-encoded; each segment is decoded
// after the split, so "%2F" never splits a name). A query is not part of it.
ApiRoute parseRoute(const QByteArray& encodedPath);

// Whether a route answers to a method: GET for what is read, POST for the
// actions, GET and PUT for a parameter.
bool routeAccepts(RouteKind kind, HttpMethod method);

} // namespace tarvo::gateway
