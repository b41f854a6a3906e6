#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

class Link;

// The text fields of the script editors hold one script line per field line,
// lines separated by CR LF (a lone LF counts as a break too). Texts are
// Windows-1252 bytes.
namespace script_field {

inline constexpr int kMaxLines = 20;
inline constexpr size_t kMaxLineLength = 84;

// The field's lines, without their breaks. A field always has at least one
// line; a text that ends with a break has an empty last line.
std::vector<std::string> lines(std::string_view text);

// A field line as a script keeps it: cut at a NUL and to 84 characters, none
// when empty.
std::optional<std::string> storedLine(std::string_view line);

// Line numbers joined for a message: "3, 7".
std::string lineList(const std::vector<int>& lineNumbers);

// Sends the lines of a field to the unit at once, one command line each, as
// a test of the script: lines 0 to 19 (a longer field first gets the message
// "Too many lines, extras ignored."), skipping empty lines and lines that begin
// with CR or LF. Lines the unit cannot take are not sent; they and a missing
// connection are reported through message after the lines that could go.
// Returns the number of lines sent.
int testLines(Link* link, std::string_view text, const std::function<void(const std::string&)>& message);

} // namespace script_field
} // namespace tarvo
