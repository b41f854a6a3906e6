// The gateway's own readers of outside input on arbitrary bytes: the request
// path, a control named by id or caption, a value label, a unit target and
// a whole config file. None may crash, hang or read out of bounds; a route
// that names a unit always names one without control characters.
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gateway/api_route.h"
#include "gateway/control_lookup.h"
#include "gateway/gateway_config.h"
#include "gateway/unit_target.h"
#include "tables/control_table.h"

namespace {

bool hasControlCharacter(const QString& s) {
    for (QChar c : s) {
        if (c.unicode() < 0x20) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarvo::gateway;
    static tarvo::ControlTable table;
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const ApiRoute route = parseRoute(bytes);
    if (route.kind != RouteKind::Unknown && (hasControlCharacter(route.unit) || hasControlCharacter(route.control)))
        std::abort();

    const QString text = QString::fromUtf8(bytes);
    const ControlLookup found = findControl(table, text);
    if (found.match) {
        if (found.match->labels.size() > found.match->positions) std::abort();
        (void)positionFor(*found.match, text);
    }
    (void)linkTargetFor(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));

    // Without a '[' there is no group, so nothing for the file reader to do.
    if (dir.isValid() && bytes.contains('[')) {
        const QString path = dir.filePath(QStringLiteral("gateway.conf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(bytes);
        file.close();
        const ConfigReading reading = readGatewayConfig(path);
        for (const UnitConfig& unit : reading.config.units) {
            if (unit.linkTarget.isEmpty() || unit.name.isEmpty()) std::abort();
        }
    }
    return 0;
}
