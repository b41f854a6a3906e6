/*
 * Splits field text into lines, trims a line to its stored form and sends lines to the unit as a
 * test. testLines uses the same split as storing does, but not storedLine, so it does not shorten
 * lines before sending them. Problems are collected during the loop and reported once at its end.
 */
#include "scripts/script_field.h"

#include <algorithm>

#include "scripts/trigger_script_messages.h"
#include "link/commands/line_format.h"
#include "link/link.h"
#include "link/result_codes.h"

namespace tarvo::script_field {

// "a\r\nb\n" gives "a", "b" and an empty last line; an empty text gives one empty line.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        size_t end = lf;
        // The check against start keeps an empty line from looking at the character before it,
        // which at start 0 would lie outside the text.
        if (end > start && text[end - 1] == '\r') --end;
        out.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

std::optional<std::string> storedLine(std::string_view line) {
    // Scripts are kept and sent as C strings: a NUL ends the line.
    line = line.substr(0, line.find('\0'));
    // Tested after the cut at NUL, so a line that begins with NUL counts as empty too. A 90
    // character line keeps its first 84.
    if (line.empty()) return std::nullopt;
    return std::string(line.substr(0, kMaxLineLength));
}

std::string lineList(const std::vector<int>& lineNumbers) {
    std::string out;
    for (int n : lineNumbers) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n);
    }
    return out;
}

int testLines(Link* link, std::string_view text, const std::function<void(const std::string&)>& message) {
    std::vector<std::string> field = lines(text);
    if (static_cast<int>(field.size()) > kMaxLines) {
        message(std::string(script_text::kTooManyLines));
        field.resize(kMaxLines);
    }
    int sent = 0;
    bool noConnection = false;
    std::vector<int> refused;
    for (size_t i = 0; i < field.size(); ++i) {
        const std::string& line = field[i];
        if (line.empty() || line.front() == '\r' || line.front() == '\n') continue;
        if (!isSafeLineText(line)) {
            refused.push_back(static_cast<int>(i) + 1);
            continue;
        }
        // A null link is treated like a refusal. Any result other than Ok or InvalidArgument ends
        // the test, and the remaining lines are not tried.
        const int32_t r = link ? link->sendScriptLine(line) : result::Refused;
        if (r == result::Ok) {
            ++sent;
        } else if (r == result::InvalidArgument) {
            refused.push_back(static_cast<int>(i) + 1); // too long for a command line
        } else {
            noConnection = true;
            break;
        }
    }
    if (!refused.empty()) message(std::string(script_text::kTestLinesRefused) + lineList(refused) + ".");
    if (noConnection) message(std::string(script_text::kNotSent));
    return sent;
}

} // namespace tarvo::script_field
