#pragma once
#include <string>

namespace tarvo {

class DocumentUi;
class Panel;

// System files (".sya"): the unit's 23 system parameters, which no preset
// changes, saved to disk and loaded back (into FM and AM units alike).
//
// Layout: format byte 2; one (system parameter index u32, value i32) pair
// for each entry of SystemParameterList (index: control id - 400); the end
// pair (0, 0). Little-endian throughout: 193 bytes.
class SystemFile {
public:
    static constexpr int kFormat = 2;
    static constexpr int kPairPauseMs = 30;

    SystemFile(Panel& panel, DocumentUi& ui);

    // A file that cannot be created is left alone without a message.
    void saveSystemFile(const std::string& path);
    // 1 when the file was applied, 0 when the user cancelled or the file did
    // not open.
    int loadSystemFile(const std::string& path);

private:
    Panel& panel_;
    DocumentUi& ui_;
};

} // namespace tarvo
