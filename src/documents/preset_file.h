#pragma once
#include <string>

#include "documents/preset_file_parameters.h"

namespace tarvo {

class DocumentUi;
class FilePreset;
class Panel;

// Preset files (".prs"): the running preset saved to disk, and loaded back
// into the connected unit (modifying or creating the preset of its name) or,
// with no unit, into the panel for viewing, saving elsewhere and printing.
//
// Layout: format byte 2 (any other is refused); the name and the algorithm, each as length + 1, the
// bytes and a zero byte; one (parameter number u32, value i32) pair for each
// number of the style's list; the end pair (0, 0). Little-endian throughout.
class PresetFile {
public:
    static constexpr int kFormat = 2;
    static constexpr int kPairPauseMs = 30;
    static constexpr int kWaitChecks = 80;
    static constexpr int kWaitStepMs = 100;

    PresetFile(Panel& panel, FilePreset& filePreset, DocumentUi& ui);

    // Writes the running preset (or the one opened from a file offline).
    // The old file is replaced only by a complete new one; a value the link
    // cannot give or a failed write is shown and leaves the old file (or
    // none) as it was.
    void savePresetFile(const std::string& path);
    // 1 when the file was applied, 0 when not (not opened, cancelled,
    // refused). connected: the panel's session is up. The whole file is
    // checked first: a wrong format byte, more pairs than a preset holds or,
    // when connected, a name the unit cannot take refuse it before anything
    // is sent.
    int loadPresetFile(const std::string& path, bool connected);

private:
    // Steps of a load into the connected unit before its values are sent:
    // false when the load ends here (0). saveAsNew: the file's preset is new.
    bool prepareUnit(const std::string& name, const std::string& algorithm, bool& saveAsNew);
    // Selects preset number (confirming the unit's question) and makes up to
    // 80 checks 100 ms apart until matches() holds: whether one did.
    template <class Check>
    bool selectAndWait(int number, Check matches);

    Panel& panel_;
    FilePreset& filePreset_;
    DocumentUi& ui_;
    PresetFileParameters parameters_;
};

} // namespace tarvo
