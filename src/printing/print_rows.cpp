/*
 * Collects the rows of the preset and system printouts from the panel's control table and current
 * values. Since addRow puts each row at the front, everything runs backwards: collect walks its
 * list from the end, and systemRows adds the version rows first so that they print last. The
 * progress window is opened before the rows are gathered and closed after them. The version and
 * title helpers accept a null link.
 */
#include "printing/print_rows.h"

#include <cstdio>
#include <new>
#include <span>
#include <string_view>

#include "documents/document_ui.h"
#include "documents/file_preset.h"
#include "link/link.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "tables/label_index.h"
#include "tables/parameter_lists.h"

namespace tarvo {

namespace {

constexpr const char* kProgressTitle = "Print Progress";
constexpr const char* kProgressText = "Preparing to print...";
constexpr const char* kOutOfMemory = "Out of memory!";
constexpr size_t kMaxPresetTitle = 25;

std::string orEmpty(const char* s) { return s ? std::string(s) : std::string(); }

// Later breaks and a lone "\n" stay as they are. With ", " the text "A\r\nB" becomes "A, B".
std::string replaceFirstBreak(std::string text, std::string_view with) {
    const size_t at = text.find("\r\n");
    if (at != std::string::npos) text.replace(at, 2, with);
    return text;
}

// addRow, or "Out of memory!" and no row.
void addRowOrReport(PrintRows& rows, DocumentUi& ui, std::string_view caption, std::string_view groupTitle,
                    std::string_view value) {
    // When addRow runs out of memory the row is left out and the caller goes on, so the printout
    // may lack single rows.
    try {
        addRow(rows, caption, groupTitle, value);
    } catch (const std::bad_alloc&) {
        ui.message(kOutOfMemory, MessageIcon::None);
    }
}

struct RowTexts {
    std::string caption;
    std::string groupTitle;
    std::string value;
};

// Walks ids from the last to the first, adding a row for each id the table
// holds, with the progress window counting the entries done.
template <typename MakeRow>
void collect(PrintRows& rows, Panel& panel, DocumentUi& ui, std::span<const int32_t> ids, MakeRow makeRow) {
    const ControlTable& table = panel.controlTable();
    const int count = static_cast<int>(ids.size());
    int done = 0;
    for (int i = count - 1; i >= 0; --i) {
        const int32_t id = ids[static_cast<size_t>(i)];
        if (const auto found = table.findRecord(id)) {
            RowTexts texts;
            texts.caption = orEmpty(table.record(found->index).caption());
            texts.groupTitle = orEmpty(table.pageTitleOf(found->index, found->pageId));
            texts.value = orEmpty(valueLabelOf(table, found->index, panel.getValue(id)));
            // The hook runs before addRow, which cuts the texts to length and compares group
            // titles, so its changes count for both.
            makeRow(id, texts);
            addRowOrReport(rows, ui, texts.caption, texts.groupTitle, texts.value);
        }
        // Stands outside the if so that ids without a record count too; the last call then passes
        // the full size the window was opened with.
        ui.setProgress(++done);
    }
}

// The second number is padded to two digits: 1 and 5 give "1.05", 2 and 12 give "2.12".
std::string twoPart(uint8_t a, uint8_t b) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", a, b);
    return text;
}

} // namespace

UnitVersion unitVersionOf(const Link* link) {
    UnitVersion version;
    // A result below 9 may leave version partly filled, so bytes and style are both wiped; the
    // release then prints as "0.00.00".
    if (!link || link->versionData(version.bytes, version.style) < 9) {
        version.bytes.fill(0);
        version.style.clear();
    }
    return version;
}

std::string releaseText(const UnitVersion& version) {
    const auto& v = version.bytes;
    char release[24];
    std::snprintf(release, sizeof release, "%d.%02d.%02d", v[6], v[7], v[8]);
    return release;
}

PrintRows presetRows(Panel& panel, DocumentUi& ui) {
    PrintRows rows;
    ui.openProgress(kProgressTitle, kProgressText, static_cast<int>(PresetParameterList.size()));
    ui.setProgress(0);
    collect(rows, panel, ui, PresetParameterList, [](int32_t, RowTexts&) {});
    ui.closeProgress();
    return rows;
}

PrintRows systemRows(Panel& panel, const UnitVersion& version, DocumentUi& ui) {
    PrintRows rows;
    ui.openProgress(kProgressTitle, kProgressText, static_cast<int>(SystemParameterList.size()));
    ui.setProgress(0);

    const auto& v = version.bytes;
    // Added in reverse: on paper they read Style, Release, BIOS, Loadset. As addRow clears a
    // repeated title on the row behind the new one, "Version" remains on Style alone.
    addRowOrReport(rows, ui, "Loadset", "Version", twoPart(v[4], v[5]));
    addRowOrReport(rows, ui, "BIOS", "Version", twoPart(v[0], v[1]));
    addRowOrReport(rows, ui, "Release", "Version", releaseText(version));
    addRowOrReport(rows, ui, "Style", "Version", version.style);

    collect(rows, panel, ui, SystemParameterList, [](int32_t id, RowTexts& texts) {
        if (id == control_id::Bs412OnOff) texts.caption = "BS-412";
        texts.caption = replaceFirstBreak(std::move(texts.caption), "  ");
        texts.value = replaceFirstBreak(std::move(texts.value), ", ");
    });
    ui.closeProgress();
    return rows;
}

std::string presetDocumentTitle(const Link* link, const FilePreset& filePreset) {
    // A file preset's name is returned at full length; the 25 byte limit below applies to the name
    // from the link.
    if (!filePreset.empty()) return filePreset.name();
    std::string name;
    if (link) link->presetEntry(0, &name, nullptr);
    if (name.size() > kMaxPresetTitle) name.resize(kMaxPresetTitle);
    return name;
}

} // namespace tarvo
