#pragma once
#include <string>
#include <string_view>

namespace tarvo {

// The file name a "Save Preset As..." suggests for a preset: the name (at
// most 24 characters) with every character that is not an ASCII letter,
// digit or space replaced by "_", then ".prs".
std::string presetFileNameFor(std::string_view presetName);

// The folder part of a path: everything before its last "/" (empty when
// it has none).
std::string folderOf(std::string_view path);

} // namespace tarvo
