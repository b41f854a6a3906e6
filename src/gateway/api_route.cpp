/*
 * Maps an encoded path to a RouteKind with its decoded names, and says which methods a kind takes.
 * parseRoute() splits on slashes first, then picks the kind by the number of segments and their
 * words. Whatever matches nothing leaves the kind at Unknown, which routeAccepts() refuses for
 * every method.
 */
#include "gateway/api_route.h"

#include <QList>
#include <QUrl>

namespace tarvo::gateway {

namespace {

constexpr qsizetype kLongestPath = 2048;

struct Suffix {
    const char* word;
    RouteKind kind;
};
constexpr Suffix kUnitSuffixes[] = {{"presets", RouteKind::Presets},
                                    {"preset", RouteKind::SelectPreset},
                                    {"release", RouteKind::Release},
                                    {"resume", RouteKind::Resume},
                                    {"panel", RouteKind::PanelFeed}};

// A decoded segment that is usable as a name: not empty, no control
// character (a NUL or line end never reaches a lookup or a log line).
bool decodeSegment(const QByteArray& raw, QString& out) {
    // The output is filled before it is checked, so a refused name may remain in the route while
    // its kind stays Unknown.
    out = QUrl::fromPercentEncoding(raw);
    if (out.isEmpty()) return false;
    for (QChar c : out) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    }
    return true;
}

} // namespace

ApiRoute parseRoute(const QByteArray& encodedPath) {
    ApiRoute route;
    if (encodedPath.size() > kLongestPath || !encodedPath.startsWith('/')) return route;
    // Compared whole, before a trailing slash is dropped, so "/metrics/" ends as Unknown.
    if (encodedPath == "/metrics") {
        route.kind = RouteKind::Metrics;
        return route;
    }
    QList<QByteArray> parts = encodedPath.mid(1).split('/');
    // "/api/v1/units/" splits into api, v1, units and an empty part; dropping that part leaves
    // three, the unit list. Only one is dropped, so "units//" still has an empty name, which
    // decodeSegment refuses.
    if (!parts.isEmpty() && parts.last().isEmpty() && parts.size() > 1) parts.removeLast(); // a trailing slash
    if (parts.size() < 3 || parts[0] != "api" || parts[1] != "v1") return route;
    if (parts.size() == 3) {
        if (parts[2] == "units") route.kind = RouteKind::Units;
        if (parts[2] == "openapi.json") route.kind = RouteKind::OpenApi;
        if (parts[2] == "stream") route.kind = RouteKind::FleetFeed;
        return route;
    }
    if (parts[2] != "units" || !decodeSegment(parts[3], route.unit)) return route;
    if (parts.size() == 4) {
        route.kind = RouteKind::Unit;
        return route;
    }
    if (parts.size() == 5) {
        // The word is compared undecoded and with its case, so "Presets" stays Unknown.
        for (const Suffix& s : kUnitSuffixes) {
            if (parts[4] == s.word) route.kind = s.kind;
        }
        return route;
    }
    if (parts.size() == 6 && parts[4] == "parameters" && decodeSegment(parts[5], route.control))
        route.kind = RouteKind::Parameter;
    return route;
}

bool routeAccepts(RouteKind kind, HttpMethod method) {
    switch (kind) {
    case RouteKind::SelectPreset:
    case RouteKind::Release:
    case RouteKind::Resume: return method == HttpMethod::Post;
    case RouteKind::Parameter: return method == HttpMethod::Get || method == HttpMethod::Put;
    case RouteKind::Unknown: return false;
    default: return method == HttpMethod::Get;
    }
}

} // namespace tarvo::gateway
