#include "platform/streamed_setting_values.h"

#include <cstddef>
#include <array>
#include <cstdint>
#include <vector>

namespace tarvo::platform {
namespace {

constexpr char kStreamMark = '@';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr char kListSeparator = ',';
constexpr char kKeyEnd = '=';
// What may follow a '@' that begins a list item: a doubled '@' (a text that
// begins with '@') and the forms Qt writes or reads as plain text or numbers
// (a text holding a NUL is written "@String(...)").
constexpr std::array<std::string_view, 6> kPlainMarkedForms = {"@",     "String(", "ByteArray(",
                                                               "Rect(", "Size(",   "Point("};
// Escapes that always yield one character of their own.
constexpr std::string_view kCharEscapes = "abfnrtv'\"\\?";
// The reader keeps the low 16 bits of an escaped character's code.
constexpr uint32_t kCharCodeMask = 0xFFFF;
// More digits than this in one escape are judged as if they made the '@'.
constexpr size_t kMaxEscapeDigits = 8;
constexpr int kHexBase = 16;
constexpr int kOctalBase = 8;
// Controls and the space: skipped before a value or list item (outside quotes).
constexpr unsigned char kLastBlank = 0x20;

// Where the reader may be inside a value.
struct ScanState {
    bool quoted = false;
    bool atItemStart = true; // nothing of the current list item yielded yet
    bool operator==(const ScanState&) const = default;
};

struct ScanResult {
    bool marked = false;    // an item may begin with a streamed value
    bool continues = false; // a backslash ends the line: the value goes on
    ScanState end;
};

enum class EscapeYield { Char, Mark, MaybeNothing, LineContinues };

struct Escape {
    EscapeYield yield;
    size_t length;
};

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return kHexBase;
}

size_t digitRun(std::string_view text, size_t from, int base) {
    size_t end = from;
    while (end < text.size() && digitValue(text[end]) < base) ++end;
    return end - from;
}

// Whether any leading run of the digits, read as a character code, is '@'.
bool digitsMayMakeMark(std::string_view digits, int base) {
    if (digits.size() > kMaxEscapeDigits) return true;
    uint32_t code = 0;
    for (char d : digits) {
        code = code * static_cast<uint32_t>(base) + static_cast<uint32_t>(digitValue(d));
        if ((code & kCharCodeMask) == static_cast<unsigned char>(kStreamMark)) return true;
    }
    return false;
}

// The escape that begins at text[at] (a backslash).
Escape escapeAt(std::string_view text, size_t at) {
    if (at + 1 >= text.size()) return {EscapeYield::LineContinues, 1};
    const char kind = text[at + 1];
    if (kCharEscapes.find(kind) != std::string_view::npos) return {EscapeYield::Char, 2};
    int base = 0;
    size_t digitsFrom = at + 1;
    if (kind == 'x') {
        base = kHexBase;
        digitsFrom = at + 2;
    } else if (kind >= '0' && kind < '8') {
        base = kOctalBase;
    }
    const size_t digits = base == 0 ? 0 : digitRun(text, digitsFrom, base);
    if (digits == 0) return {EscapeYield::MaybeNothing, 2};
    const bool mark = digitsMayMakeMark(text.substr(digitsFrom, digits), base);
    return {mark ? EscapeYield::Mark : EscapeYield::Char, digitsFrom + digits - at};
}

bool isPlainMarkedForm(std::string_view afterMark) {
    for (std::string_view form : kPlainMarkedForms)
        if (afterMark.substr(0, form.size()) == form) return true;
    return false;
}

// Reads one line of a value from the given state.
ScanResult scanValue(std::string_view text, ScanState state) {
    ScanResult result;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == kQuote) {
            state.quoted = !state.quoted;
            ++i;
        } else if (c == kEscape) {
            const Escape escape = escapeAt(text, i);
            if (escape.yield == EscapeYield::LineContinues) {
                result.continues = true;
            } else if (state.atItemStart && escape.yield == EscapeYield::Mark) {
                result.marked = true;
            } else if (escape.yield == EscapeYield::Char) {
                state.atItemStart = false;
            } else if (escape.yield == EscapeYield::MaybeNothing && !state.quoted) {
                // An unknown escape (such as "\,") may yield nothing or part a list.
                state.atItemStart = true;
            }
            i += escape.length;
        } else if (c == kListSeparator && !state.quoted) {
            state.atItemStart = true;
            ++i;
        } else if (state.atItemStart && !state.quoted && static_cast<unsigned char>(c) <= kLastBlank) {
            ++i;
        } else if (state.atItemStart && c == kStreamMark) {
            if (!isPlainMarkedForm(text.substr(i + 1))) result.marked = true;
            state.atItemStart = false;
            ++i;
        } else {
            state.atItemStart = false;
            ++i;
        }
    }
    result.end = state;
    return result;
}

struct Line {
    size_t begin;
    size_t end;
    size_t number; // from 1
};

// Lines end at "\r\n", '\r' or '\n'.
std::vector<Line> linesOf(std::string_view text) {
    std::vector<Line> lines;
    size_t begin = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back({begin, i, lines.size() + 1});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    if (begin < text.size()) lines.push_back({begin, text.size(), lines.size() + 1});
    return lines;
}

void addOnce(std::vector<ScanState>& states, ScanState state) {
    for (const ScanState& s : states)
        if (s == state) return;
    states.push_back(state);
}

// A line whose first character that is not blank is ';' or '#'.
bool isComment(std::string_view content) {
    const size_t first = content.find_first_not_of(" \t");
    return first != std::string_view::npos && (content[first] == ';' || content[first] == '#');
}

bool mayMakeMark(std::string_view content) {
    return content.find(kStreamMark) != std::string_view::npos || content.find(kEscape) != std::string_view::npos;
}

// The lines that might hold a streamed value, read both as a "key=value"
// line of their own and as the rest of a value the line above continues.
// A quote the program never writes (on a line without a key, or left open at
// the end of a value) may join lines in Qt's reader in ways not followed
// here: then every line that holds a '@' or an escape that could make one is
// taken as marked.
std::vector<Line> markedLines(std::string_view text) {
    std::vector<Line> marked;
    std::vector<ScanState> continued;
    bool strayQuote = false;
    const std::vector<Line> lines = linesOf(text);
    for (const Line& line : lines) {
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        std::vector<ScanState> next;
        bool mark = false;
        const auto scan = [&](std::string_view value, ScanState from) {
            const ScanResult r = scanValue(value, from);
            mark = mark || r.marked;
            if (r.continues) addOnce(next, r.end);
            if (r.end.quoted && !r.continues) strayQuote = true;
        };
        for (const ScanState& from : continued) scan(content, from);
        const size_t keyEnd = content.find(kKeyEnd);
        if (keyEnd != std::string_view::npos) {
            // The program's keys never hold quotes or backslashes.
            const std::string_view key = content.substr(0, keyEnd);
            if (key.find(kQuote) != std::string_view::npos || key.find(kEscape) != std::string_view::npos) mark = true;
            scan(content.substr(keyEnd + 1), ScanState{});
        } else if (!isComment(content) && content.find(kQuote) != std::string_view::npos) {
            strayQuote = true;
        }
        if (mark) {
            marked.push_back(line);
            next.clear(); // an emptied line ends the value above it and continues nothing
        }
        continued = std::move(next);
    }
    if (!strayQuote) return marked;
    std::vector<Line> all;
    size_t m = 0;
    for (const Line& line : lines) {
        const bool already = m < marked.size() && marked[m].begin == line.begin;
        if (already) ++m;
        if (already || mayMakeMark(text.substr(line.begin, line.end - line.begin))) all.push_back(line);
    }
    return all;
}

} // namespace

std::optional<std::string> withoutStreamedValues(std::string_view fileText) {
    std::vector<Line> marked = markedLines(fileText);
    if (marked.empty()) return std::nullopt;
    std::string kept(fileText);
    // Emptying a line may let a line below be read on its own: look again
    // until no line is left to empty.
    while (!marked.empty()) {
        std::string next;
        size_t from = 0;
        for (const Line& line : marked) {
            next.append(kept, from, line.begin - from);
            from = line.end;
        }
        next.append(kept, from, std::string::npos);
        kept = std::move(next);
        marked = markedLines(kept);
    }
    return kept;
}

std::optional<size_t> firstStreamedValueLine(std::string_view fileText) {
    const std::vector<Line> marked = markedLines(fileText);
    if (marked.empty()) return std::nullopt;
    return marked.front().number;
}

} // namespace tarvo::platform
