#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "printing/print_layout.h"

namespace tarvo {

class DocumentUi;
class FilePreset;
class Link;
class Panel;

// The unit's version as the link holds it: the nine version bytes (BIOS in
// 0 and 1, loadset in 4 and 5, release in 6 to 8) and the style text; all
// zero and empty before a version report.
struct UnitVersion {
    std::array<uint8_t, 9> bytes{};
    std::string style;
};
UnitVersion unitVersionOf(const Link* link);
// The unit's release as "%d.%02d.%02d".
std::string releaseText(const UnitVersion& version);

// The rows of a preset printout: one per control of the PresetParameterList
// that the style shows (caption, page title, label of the current value).
// While collecting, the progress window "Print Progress" counts the list's
// entries; it is closed again before this returns.
PrintRows presetRows(Panel& panel, DocumentUi& ui);

// The rows of the system printout: one per control of the SystemParameterList
// that the style shows (433 captioned "BS-412"; the first line break of a
// caption printed as two spaces, of a value as ", "), then the group
// "Version": "Style", "Release", "BIOS", "Loadset". Progress as above.
PrintRows systemRows(Panel& panel, const UnitVersion& version, DocumentUi& ui);

// The document title of a preset printout: the name of the preset opened
// from a file while one is held, else the name of the preset running on the
// unit (at most 25 characters; empty when the link knows none).
std::string presetDocumentTitle(const Link* link, const FilePreset& filePreset);

// The document title of the system printout.
inline constexpr const char* kSystemDocumentTitle = "System Attributes";

} // namespace tarvo
