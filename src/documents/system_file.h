#pragma once
#include <string>

namespace tarvo {

class DocumentUi;
class Panel;

// System files (".sya"): the unit's 23 system parameters, which no preset
// changes, saved to disk and loaded back (into FM and AM units alike).
//
// Layout: format byte 2 (any other is refused); one (system parameter index u32, value i32) pair
// for each entry of SystemParameterList (index: control id - 400); the end
// pair (0, 0). Little-endian throughout: 193 bytes.
class SystemFile {
public:
    static constexpr int kFormat = 2;
    static constexpr int kPairPauseMs = 30;

    SystemFile(Panel& panel, DocumentUi& ui);

    // The old file is replaced only by a complete new one; a value the link
    // cannot give or a failed write is shown and leaves the old file (or
    // none) as it was.
    void saveSystemFile(const std::string& path);
    // 1 when the file was applied, 0 when the user cancelled, the file did
    // not open or it was refused (a format byte other than 2, more pairs
    // than the list has): the whole file is checked before any value is
    // applied.
    int loadSystemFile(const std::string& path);

private:
    Panel& panel_;
    DocumentUi& ui_;
};

} // namespace tarvo
