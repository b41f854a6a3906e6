#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::platform {

// Qt's INI reader turns a value that, unescaped, begins "@Variant(" or
// "@DateTime(" into an object read from a binary stream; a damaged length in
// that stream makes it ask for gigabytes at once. The program itself writes
// plain numbers and texts only (a text that begins with '@' is written with
// the '@' doubled, one that holds a NUL as "@String(...)"), so such a value
// is never one of its own. A value that begins with '@' followed by anything
// but those forms is taken for a streamed one.
//
// The settings file's text with every line emptied that might hold such a
// value, judged conservatively on the raw text: escapes that may yield the
// '@', quotes, list items after a comma, and lines that a backslash at the
// end of the line above continues. A quote the program never writes (on a
// line without a key, or left open at the end of a value) may join lines in
// Qt's reader: then every line holding a '@' or a backslash is emptied. The
// line breaks and every other byte stay as they were. Nothing when no line
// needs emptying.
std::optional<std::string> withoutStreamedValues(std::string_view fileText);

// The number (from 1) of the first line that withoutStreamedValues would
// empty; nothing when there is none.
std::optional<size_t> firstStreamedValueLine(std::string_view fileText);

} // namespace tarvo::platform
