/*
 * Carries a preset between a file and the unit behind the link. Saving takes name and algorithm
 * from the held file preset or else from the unit's entry 0, fetches the parameter values and
 * writes the file only when none of them failed. Loading first reads and checks the file; when
 * connected, prepareUnit then asks the user and selects the preset to change, while offline the
 * file's name and algorithm are held instead. After that the values go to the link one by one, and
 * a preset new to the unit is saved last.
 */
#include "documents/preset_file.h"

#include <cstring>

#include "documents/document_file.h"
#include "documents/document_messages.h"
#include "documents/document_pairs.h"
#include "documents/document_ui.h"
#include "documents/document_writer.h"
#include "documents/file_preset.h"
#include "link/commands/line_format.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "tables/style_lists.h"
#include "platform/text_codec.h"
#include "tables/control_ids.h"

namespace tarvo {

namespace {

using document_text::fillIn;

constexpr int kMainTable = 0;
constexpr int kFileMode = -2;

// The unit's preset entry k (name and algorithm), empty texts when it has none.
bool entry(const Link* link, int k, std::string& name, std::string& algorithm) {
    name.clear();
    algorithm.clear();
    return link && link->presetEntry(k, &name, &algorithm) != 0;
}

// What the unit's "saveas" takes: a name that is not empty and fits a
// quoted field of a command line.
bool unitTakesName(std::string_view name) { return !name.empty() && isSafeQuotedLineText(name); }

std::string cut(std::string text) {
    if (text.size() > FilePreset::kMaxText) text.resize(FilePreset::kMaxText);
    return text;
}

} // namespace

PresetFile::PresetFile(Panel& panel, FilePreset& filePreset, DocumentUi& ui)
    : panel_(panel), filePreset_(filePreset), ui_(ui) {}

void PresetFile::savePresetFile(const std::string& path) {
    parameters_.select(panel_.style());
    Link* link = panel_.link();
    const std::string shownPath = platform::utf8ToCp1252(path);

    std::string name;
    std::string algorithm;
    // A held file preset wins over the unit's entry even if its name is empty, because empty()
    // tells only whether one is held.
    if (!filePreset_.empty()) {
        name = filePreset_.name();
        algorithm = filePreset_.algorithm();
    } else {
        entry(link, 0, name, algorithm);
    }
    DocumentWriter file;
    file.putByte(kFormat);
    file.putText(cut(name));
    file.putText(cut(algorithm));

    const auto numbers = parameters_.numbers();
    ui_.openProgress(std::string(document_text::kSaveTitle), std::string(document_text::kSaveText),
                     static_cast<int>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Without a link the values are written as 0.
        const int32_t value = link ? link->getValue(kMainTable, static_cast<int>(numbers[i])) : 0;
        // A negative value is the link's failure to fetch it, not a value.
        if (value < 0) {
            // Nothing has reached the disk at this point, so an existing file at path stays as it
            // was.
            ui_.closeProgress();
            ui_.message(fillIn(document_text::kValueNotRead, {shownPath, std::to_string(numbers[i])}),
                        MessageIcon::None);
            return;
        }
        file.putPair(numbers[i], value);
        ui_.setProgress(static_cast<int>(i));
    }
    ui_.closeProgress();
    // The end pair; without it readDocumentPairs would report the file as truncated.
    file.putPair(0, 0);
    const FileWriteResult written = file.save(path);
    if (!written.ok)
        ui_.message(fillIn(document_text::kFailedToSave, {shownPath, std::strerror(written.error)}), MessageIcon::None);
}

int PresetFile::loadPresetFile(const std::string& path, bool connected) {
    // From here on connected implies that there is a link, which prepareUnit relies on when it
    // uses the pointer unchecked.
    connected = connected && panel_.link();
    const std::string shownPath = platform::utf8ToCp1252(path);
    DocumentFile file;
    if (!file.openForReading(path)) {
        ui_.message(fillIn(document_text::kFailedToLoad, {shownPath, file.errorText()}), MessageIcon::None);
        return 0;
    }
    parameters_.select(panel_.style());

    // The whole file is read and checked before anything is changed on the
    // unit or the panel.
    uint8_t format = 0;
    std::string name;
    std::string algorithm;
    // A file that ends inside its name or algorithm names no preset.
    if (!file.readByte(format) || !file.readText(name) || !file.readText(algorithm)) {
        ui_.message(fillIn(document_text::kPresetCorrupt, {shownPath, file.errorText()}), MessageIcon::None);
        return 0;
    }
    if (format != kFormat) {
        ui_.message(fillIn(document_text::kPresetCorrupt, {shownPath, document_text::kUnknownFormat}),
                    MessageIcon::None);
        return 0;
    }
    // The two bad endings are treated differently. Too many pairs stop the load before anything is
    // changed; a truncated list is applied as far as it was read, and the message follows
    // afterwards.
    const DocumentPairs read = readDocumentPairs(file, kMaxPresetFilePairs);
    file.close();
    if (read.end == DocumentPairs::End::TooMany) {
        ui_.message(fillIn(document_text::kPresetCorrupt, {shownPath, document_text::kTooManyPairs}),
                    MessageIcon::None);
        return 0;
    }
    // Cut the same way as in savePresetFile, so that prepareUnit compares texts of the form a save
    // would write.
    name = cut(name);
    algorithm = cut(algorithm);
    // The name is the one text a load may send (to save a new preset under it).
    if (connected && !unitTakesName(name)) {
        ui_.message(fillIn(document_text::kNameNotAccepted, {shownPath}), MessageIcon::Stop);
        return 0;
    }

    bool saveAsNew = false;
    if (!connected) {
        filePreset_.set(name, algorithm);
        panel_.setStatusLineText(name);
        // Any other algorithm leaves the panel's style as it is.
        if (algorithm == "fm_5band")
            panel_.applyStyle(StyleFm);
        else if (algorithm == "am_5band")
            panel_.applyStyle(StyleAm);
    } else if (!prepareUnit(name, algorithm, saveAsNew)) {
        return 0;
    }

    ui_.openProgress(std::string(document_text::kLoadTitle), std::string(document_text::kLoadText),
                     static_cast<int>(parameters_.numbers().size()));
    // The link, not connected, decides whether values are set below: an offline load with a link
    // present sets them there too.
    Link* link = panel_.link();
    int position = 0;
    for (const DocumentPairs::Pair& pair : read.pairs) {
        ui_.pause(kPairPauseMs);
        // The link ignores numbers outside its table and values above 32767.
        if (link && pair.number < static_cast<uint32_t>(ValueCells::tableSize(kMainTable)))
            link->setValue(kMainTable, static_cast<int>(pair.number), pair.value);
        ui_.setProgress(++position);
        ui_.pumpPending();
    }
    if (read.end == DocumentPairs::End::Truncated)
        ui_.message(fillIn(document_text::kPresetCorrupt, {shownPath, read.errorText}), MessageIcon::None);
    // Comes after the loop so that the preset is saved with the new values already set. This also
    // happens after a truncated list.
    if (connected && saveAsNew && link) link->savePresetAs(name);
    ui_.closeProgress();

    if (!connected) {
        panel_.security().setLevel(kFileMode);
        panel_.goToPage(page_id::MainMenu, PageEntry::Direct);
        panel_.focusNextKey();
        panel_.drawPanel();
        panel_.drawMeterStrip();
    }
    panel_.blockWindows().refresh(true);
    panel_.drawPanel();
    return 1;
}

// Chooses the preset on the unit that will take the file's values; false means the load must stop.
// Three cases are tried in order: the running preset, entry 0, has the file's name; another entry
// has it; no entry has it. In the last case a preset with the same algorithm is selected as a base
// and saveAsNew is set.
bool PresetFile::prepareUnit(const std::string& name, const std::string& algorithm, bool& saveAsNew) {
    Link* link = panel_.link();
    std::string currentName;
    std::string currentAlgorithm;
    entry(link, 0, currentName, currentAlgorithm);
    if (name == currentName) {
        if (algorithm != currentAlgorithm) {
            ui_.message(fillIn(document_text::kDifferentAlgorithm, {name}), MessageIcon::Stop);
            return false;
        }
        return ui_.askOkCancel(fillIn(document_text::kRunningWillBeModified, {name}));
    }

    std::string entryName;
    std::string entryAlgorithm;
    // Walks the entries from 1 until the link has no more. The whole list is searched for the name
    // before the algorithm is considered, so a preset of that name is never passed over for
    // another with the same algorithm.
    for (int i = 1; entry(link, i, entryName, entryAlgorithm); ++i) {
        if (entryName != name) continue;
        if (entryAlgorithm != algorithm) {
            ui_.message(fillIn(document_text::kDifferentAlgorithm, {name}), MessageIcon::Stop);
            return false;
        }
        if (!ui_.askOkCancel(fillIn(document_text::kOnUnitWillBeSelected, {name}))) return false;
        // Entry 0 describes the running preset, so the switch has taken place once it shows the
        // wanted name.
        const bool changed = selectAndWait(i, [&] {
            std::string now, unused;
            entry(link, 0, now, unused);
            return now == name;
        });
        if (!changed) {
            ui_.message(std::string(document_text::kNotChanged), MessageIcon::Stop);
            return false;
        }
        ui_.postLinkEvent(link_event::Presets, link->presetEntry(0, nullptr, nullptr), 0);
        return true;
    }

    // 0 can stand for "none found" because the search starts at 1.
    int sameAlgorithm = 0;
    for (int i = 1; entry(link, i, entryName, entryAlgorithm); ++i) {
        if (entryAlgorithm == algorithm) {
            sameAlgorithm = i;
            break;
        }
    }
    if (sameAlgorithm == 0) {
        ui_.message(fillIn(document_text::kAlgorithmNotAvailable, {name}), MessageIcon::Stop);
        return false;
    }
    if (!ui_.askOkCancel(fillIn(document_text::kNotOnUnit, {name}))) return false;
    // Goes on after the last check even when the algorithm never matched.
    selectAndWait(sameAlgorithm, [&] {
        std::string unused, now;
        entry(link, 0, unused, now);
        // The name cannot be waited for here, since no entry carries the file's name yet.
        return now == algorithm;
    });
    saveAsNew = true;
    ui_.postLinkEvent(link_event::Presets, link->presetEntry(0, nullptr, nullptr), 0);
    return true;
}

// Selects a preset and polls until matches() holds, at most kWaitChecks times. The check comes
// before the pause, so a unit that already matches costs no waiting. Callers pass their own check
// because one waits for a name and the other for an algorithm.
template <class Check>
bool PresetFile::selectAndWait(int number, Check matches) {
    Link* link = panel_.link();
    // The user has agreed to lose the running preset's changes already.
    if (link->selectPreset(number, false) == result::NeedsConfirmation) link->selectPreset(number, true);
    for (int check = 0; check < kWaitChecks; ++check) {
        if (matches()) return true;
        // Queued events are handled between checks, so the windows go on working during the wait.
        ui_.pumpPending();
        ui_.pause(kWaitStepMs);
    }
    return false;
}

} // namespace tarvo
