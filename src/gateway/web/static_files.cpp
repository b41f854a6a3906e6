/*
 * Answers page requests from a fixed table of names whose contents are Qt resources. The routes
 * only choose a name; one lookup turns it into a response, and a hit and a 404 carry the same
 * headers.
 */
#include "gateway/web/static_files.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <array>

namespace tarvo::gateway {

namespace {

struct StaticFile {
    const char* name;
    const char* mimeType;
};

// Only these are served: a name from the address never reaches a path.
constexpr std::array<StaticFile, 5> kFiles{{
    {"index.html", "text/html; charset=utf-8"},
    {"unit.html", "text/html; charset=utf-8"},
    {"app.css", "text/css; charset=utf-8"},
    {"fleet.js", "text/javascript; charset=utf-8"},
    {"panel.js", "text/javascript; charset=utf-8"},
}};

constexpr const char* kResourceFolder = ":/web/";

// no-cache lets a browser keep a copy but makes it ask again before using it; nosniff holds it to
// the MIME type given in the table.
QHttpServerResponse withHeaders(QHttpServerResponse response) {
    response.setHeader("Content-Security-Policy", StaticFiles::kContentSecurityPolicy);
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Cache-Control", "no-cache");
    return response;
}

} // namespace

QHttpServerResponse StaticFiles::file(const QString& name) {
    for (const StaticFile& f : kFiles) {
        if (name != QLatin1String(f.name)) continue;
        QFile resource(QLatin1String(kResourceFolder) + name);
        // A listed file that cannot be opened ends in the 404 below.
        if (!resource.open(QIODevice::ReadOnly)) break;
        return withHeaders(QHttpServerResponse(QByteArray(f.mimeType), resource.readAll()));
    }
    return withHeaders(QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound));
}

void StaticFiles::serve(QHttpServer& server) {
    server.route("/", [] { return file(QStringLiteral("index.html")); });
    // The unit's name is not looked at here: the same page is sent even for a name no unit has.
    server.route("/unit/<arg>", [](const QString&) { return file(QStringLiteral("unit.html")); });
    server.route("/static/<arg>", [](const QString& name) { return file(name); });
}

} // namespace tarvo::gateway
