// artgen: draws every bitmap and icon of the front panel into PNG files.
//
//   artgen --out DIR              DIR/bitmaps/<id>.png and <id>@2x.png, DIR/icons/...
//   artgen --contact-sheet FILE   every bitmap at 1x and 2x, labelled
//   artgen --preview PREFIX       PREFIX-1x.png and PREFIX-2x.png: mock-ups of the panes
//
// Painting needs no display: the offscreen platform is used whatever the environment says.

#include "preview.h"
#include "render.h"
#include "resources/bitmap_ids.h"
#include "resources/icon_ids.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {

using namespace tarvo;

// A null image counts as a write failure, so a renderer that produced nothing is reported too. The
// format is fixed as PNG whatever suffix the path has.
bool save(const QImage& img, const QString& path) {
    if (img.isNull() || !img.save(path, "PNG")) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Stops early only when the two base directories cannot be made. After that each failure is
// recorded in the result and the remaining files are still written.
bool writeAll(const QString& out) {
    const QString bitmaps = out + QStringLiteral("/bitmaps");
    const QString icons = out + QStringLiteral("/icons");
    if (!QDir().mkpath(bitmaps) || !QDir().mkpath(icons)) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(out));
        return false;
    }
    bool ok = true;
    for (const res::BitmapInfo& b : res::kBitmaps) {
        // The &= on bool does not short-circuit, so save() runs even when ok is already false; &&
        // would skip the rest after one failure.
        ok &= save(artgen::renderBitmap(b.id, 1), QStringLiteral("%1/%2.png").arg(bitmaps).arg(b.id));
        ok &= save(artgen::renderBitmap(b.id, 2), QStringLiteral("%1/%2@2x.png").arg(bitmaps).arg(b.id));
    }
    for (int size : res::kAppIconSizes) {
        const QImage icon = artgen::renderAppIcon(size);
        ok &= save(icon, QStringLiteral("%1/%2-%3.png").arg(icons).arg(res::kAppIcon).arg(size));
        // Both %2 markers take the same number, so size 48 gives hicolor/48x48/apps.
        const QString themed = QStringLiteral("%1/hicolor/%2x%2/apps").arg(icons).arg(size);
        ok &= QDir().mkpath(themed);
        ok &= save(icon, QStringLiteral("%1/%2.png").arg(themed, QString::fromLatin1(res::kAppIconName)));
    }
    for (int id : res::kConnectingIcons)
        ok &= save(artgen::renderConnectingIcon(id), QStringLiteral("%1/%2.png").arg(icons).arg(id));
    return ok;
}

int usage() {
    std::fprintf(stderr, "usage: artgen [--out DIR] [--contact-sheet FILE] [--preview PREFIX]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication is constructed, because the platform plugin is chosen
    // there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as one argument and options come in pairs, so a valid count is odd:
    // "--out DIR" gives 3, while 4 means an option lacks its value.
    if (args.size() < 3 || args.size() % 2 == 0) return usage();
    bool ok = true;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& opt = args[i];
        const QString& value = args[i + 1];
        if (opt == QLatin1String("--out")) {
            ok &= writeAll(value);
        } else if (opt == QLatin1String("--contact-sheet")) {
            ok &= save(artgen::renderContactSheet(), value);
        } else if (opt == QLatin1String("--preview")) {
            ok &= save(artgen::renderPreview(1), value + QStringLiteral("-1x.png"));
            ok &= save(artgen::renderPreview(2), value + QStringLiteral("-2x.png"));
        } else {
            // Pairs are handled as they are read, so files written for earlier options stay on
            // disk.
            return usage();
        }
    }
    // Exit status 1 means something could not be written; 2 is kept for bad usage.
    return ok ? 0 : 1;
}
