/*
 * Finds one parameter control by id or caption and turns a label into its position. findControl()
 * treats text that reads as a number as an id only, and otherwise compares captions over the whole
 * table. Its result holds either a match or a problem, and positionFor() works on the labels of
 * such a match.
 */
#include "gateway/control_lookup.h"

#include <set>

#include "platform/text_codec.h"
#include "tables/control_table.h"
#include "tables/label_index.h"
#include "tables/param_class.h"

namespace tarvo::gateway {

namespace {

// Null becomes empty text, and runs of white space become one space, so a caption broken over two
// lines equals "Clipper Drive".
QString plain(const char* text) {
    QString s = QString::fromStdString(platform::cp1252ToUtf8(text ? text : ""));
    return s.simplified();
}

ControlMatch describe(const ControlRecord& r) {
    ControlMatch m;
    m.controlId = r.controlId;
    m.caption = plain(r.caption());
    m.positions = labelCountOf(r);
    const auto labels = labelsOf(r.controlId);
    // Surplus labels are cut: five labels for three positions leave the first three, and 0
    // positions leave none.
    for (size_t i = 0; i < labels.size() && static_cast<int>(i) < m.positions; ++i)
        m.labels << QString::fromStdString(platform::cp1252ToUtf8(labels[i])).simplified();
    return m;
}

} // namespace

ControlLookup findControl(const ControlTable& table, const QString& idOrCaption) {
    ControlLookup out;
    bool isNumber = false;
    // Digits too large for an int fail to convert and are searched as a caption.
    const int id = idOrCaption.toInt(&isNumber);
    if (isNumber) {
        const auto found = id > 0 && isParameter(id) ? table.findRecord(id) : std::nullopt;
        if (!found) {
            out.problem = QStringLiteral("no parameter control has the id %1").arg(idOrCaption);
            return out;
        }
        out.match = describe(table.record(found->index));
        return out;
    }
    const QString wanted = idOrCaption.simplified();
    std::set<int> ids;
    const ControlRecord* first = nullptr;
    for (const ControlRecord& r : table.records()) {
        if (r.controlId <= 0 || !isParameter(r.controlId)) continue;
        if (plain(r.caption()).compare(wanted, Qt::CaseInsensitive) != 0) continue;
        // Several records may share an id. The set counts them as one control, so only captions
        // shared by different ids are ambiguous.
        if (ids.insert(r.controlId).second && !first) first = &r;
    }
    if (ids.empty()) {
        out.problem = QStringLiteral("no parameter control is captioned \"%1\"").arg(wanted);
    } else if (ids.size() > 1) {
        QStringList list;
        for (int i : ids) list << QString::number(i);
        out.problem =
            QStringLiteral("\"%1\" names several controls; use one of the ids %2").arg(wanted, list.join(u", "));
    } else {
        out.match = describe(*first);
    }
    return out;
}

std::optional<int> positionFor(const ControlMatch& control, const QString& label) {
    const QString wanted = label.simplified();
    for (int i = 0; i < control.labels.size(); ++i) {
        // The stored labels are already simplified; of two equal labels the lower position wins.
        if (control.labels[i].compare(wanted, Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
}

} // namespace tarvo::gateway
