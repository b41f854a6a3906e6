/*
 * Turns a preset into rows of group, caption and value by reading a filled Panel back through
 * presetRows. The unit's preset is read straight from the session's panel, while a file is first
 * loaded by PresetFile into a temporary Panel with a Link of its own. Both ways end in rowsOf, so
 * their rows have the same form and can be set side by side.
 */
#include "ctl/preset_rows_source.h"

#include <QFileInfo>
#include <memory>

#include "ctl/backup_manifest.h"
#include "ctl/control_lookup.h"
#include "ctl/ctl_document_ui.h"
#include "ctl/unit_session.h"
#include "documents/file_preset.h"
#include "documents/preset_file.h"
#include "link/link.h"
#include "panel/panel.h"
#include "printing/print_rows.h"

namespace tarvo::ctl {
namespace {

std::vector<PresetRow> rowsOf(Panel& panel, DocumentUi& ui) {
    std::vector<PresetRow> rows;
    // Outlives each pass, so titles "A", "", "B" give the groups A, A, B.
    std::string group;
    for (const PrintRow& row : presetRows(panel, ui)) {
        // A row that continues its group carries no title of its own.
        if (!row.groupTitle.empty()) group = normalisedShown(row.groupTitle);
        rows.push_back({group, normalisedShown(row.caption), normalisedShown(row.value)});
    }
    return rows;
}

} // namespace

std::optional<std::vector<PresetRow>> presetRowsOf(const std::string& source, UnitSession& session,
                                                   std::string& error) {
    if (source == kUnitSource) {
        CtlDocumentUi ui(&session, false);
        return rowsOf(session.panel(), ui);
    }
    std::string path = source;
    if (QFileInfo(QString::fromStdString(source)).isDir())
        path = (QString::fromStdString(source) + "/" + backup_file::kOnAirPreset).toStdString();
    // A panel of its own that no unit answers: the file's values stay in its cells.
    Panel panel;
    panel.setOwnedLink(std::make_unique<Link>());
    panel.link()->startThread();
    panel.buildBasePages();
    CtlDocumentUi ui(nullptr, false);
    FilePreset filePreset;
    // Only 1 counts as loaded; otherwise the first message that ui gathered becomes the error, or
    // a text with the path if there is none.
    if (PresetFile(panel, filePreset, ui).loadPresetFile(path, false) != 1) {
        error = ui.messages().empty() ? "cannot load " + path : ui.messages().front();
        return std::nullopt;
    }
    return rowsOf(panel, ui);
}

} // namespace tarvo::ctl
