/*
 * Turns preset names into file names and paths into folders by looking at bytes alone, without
 * touching the file system.
 */
#include "documents/suggested_file_name.h"

#include "documents/file_preset.h"

namespace tarvo {

namespace {

bool keeps(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' '; }

} // namespace

std::string presetFileNameFor(std::string_view presetName) {
    std::string name(presetName.substr(0, FilePreset::kMaxText));
    // For example, "Hall/2-B" becomes "Hall_2_B" and is returned as "Hall_2_B.prs".
    for (char& c : name)
        if (!keeps(c)) c = '_';
    return name + ".prs";
}

std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

} // namespace tarvo
