#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace tarvo {

// Command lines are formatted from constant formats only. A LineFormat can be
// made from a string literal and nothing else (its constructor runs at compile
// time), and the compiler checks the conversions against the argument types:
// %i or %d (optionally with a width, %02i) take an integer, %s a text, %% is a
// percent sign. No text from a user, a file or the unit can become a format.

enum class LineArgKind : uint8_t { Integer, Text };

struct LineArg {
    LineArgKind kind = LineArgKind::Integer;
    int64_t number = 0;
    std::string_view text;
    bool missing = false; // a null text pointer
};

namespace line_format_detail {

struct Conversion {
    LineArgKind kind;
    int width;
    bool zeroPad;
    bool quoted; // inside a "..." field of the format
};

// Walks the format: literal(begin, end) for each run of plain text, and
// conversion(Conversion) for each conversion. Returns false on a format error.
template <class Literal, class Convert>
constexpr bool walk(std::string_view format, Literal literal, Convert conversion) {
    bool quoted = false;
    size_t run = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '"') quoted = !quoted;
        if (c != '%') continue;
        literal(run, i);
        if (++i >= format.size()) return false;
        if (format[i] == '%') {
            run = i; // the second percent starts the next literal run
            continue;
        }
        bool zeroPad = false;
        int width = 0;
        if (format[i] == '0') {
            zeroPad = true;
            ++i;
        }
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            width = width * 10 + (format[i] - '0');
            if (width > 20) return false;
            ++i;
        }
        if (i >= format.size()) return false;
        if (format[i] == 'i' || format[i] == 'd')
            conversion(Conversion{LineArgKind::Integer, width, zeroPad, quoted});
        else if (format[i] == 's' && !zeroPad && width == 0)
            conversion(Conversion{LineArgKind::Text, 0, false, quoted});
        else
            return false;
        run = i + 1;
    }
    literal(run, format.size());
    return true;
}

template <class T>
constexpr LineArgKind kindOf() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, char>)
        return LineArgKind::Integer;
    else {
        static_assert(std::is_convertible_v<const U&, std::string_view> ||
                          std::is_same_v<std::decay_t<U>, const char*> || std::is_same_v<std::decay_t<U>, char*>,
                      "a command line takes integers and texts only");
        return LineArgKind::Text;
    }
}

void formatMismatch(); // not defined: calling it stops compilation of a bad format

} // namespace line_format_detail

template <class... Args>
class LineFormat {
public:
    template <size_t N>
    consteval LineFormat(const char (&text)[N]) : text_(text, N - 1) {
        constexpr LineArgKind kinds[] = {line_format_detail::kindOf<Args>()..., LineArgKind::Integer};
        size_t used = 0;
        bool ok = line_format_detail::walk(
            text_, [](size_t, size_t) {},
            [&](line_format_detail::Conversion c) {
                if (used >= sizeof...(Args) || kinds[used] != c.kind)
                    used = sizeof...(Args) + 1;
                else
                    ++used;
            });
        if (!ok || used != sizeof...(Args)) line_format_detail::formatMismatch();
    }

    constexpr std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

template <class T>
LineArg toLineArg(const T& value) {
    if constexpr (line_format_detail::kindOf<T>() == LineArgKind::Integer)
        return LineArg{LineArgKind::Integer, static_cast<int64_t>(value), {}, false};
    else if constexpr (std::is_pointer_v<T>)
        return value ? LineArg{LineArgKind::Text, 0, std::string_view(value), false}
                     : LineArg{LineArgKind::Text, 0, {}, true};
    else
        return LineArg{LineArgKind::Text, 0, std::string_view(value), false};
}

// A text that may go into a command line: no byte below 32 (CR, LF, NUL ...)
// and no byte 127; with allowBlank false, no blank either.
bool isSafeLineText(std::string_view text, bool allowBlank = true);
// A text that may stand inside a "..." field of a command line: a safe text
// without a double quote.
bool isSafeQuotedLineText(std::string_view text);

// Formats a command line (without its line end) into out. Returns 0, or -6
// when a text argument is missing or not safe, when a text inside a quoted
// field of the format holds a double quote, or when the line and its CR LF
// would not fit maxBytes. Nothing is ever cut.
int32_t formatLine(std::string& out, std::string_view format, std::span<const LineArg> args, size_t maxBytes = 1024);

} // namespace tarvo
