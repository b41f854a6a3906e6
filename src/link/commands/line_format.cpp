/*
 * Builds a command line from a constant format and its arguments, refusing bad input instead of
 * altering it. formatLine has walk split the format, appends each piece to out and passes text
 * arguments through the checks above it. A failure empties out, so no half-built line remains.
 */
#include "link/commands/line_format.h"

#include <cstdio>

namespace tarvo {

bool isSafeLineText(std::string_view text, bool allowBlank) {
    for (char c : text) {
        // Compared unsigned: where char is signed, a byte above 127 would be negative and fail the
        // test for control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) return false;
        if (!allowBlank && byte == ' ') return false;
    }
    return true;
}

bool isSafeQuotedLineText(std::string_view text) {
    return isSafeLineText(text) && text.find('"') == std::string_view::npos;
}

int32_t formatLine(std::string& out, std::string_view format, std::span<const LineArg> args, size_t maxBytes) {
    out.clear();
    size_t next = 0;
    bool bad = false;
    const bool wellFormed = line_format_detail::walk(
        format, [&](size_t begin, size_t end) { out.append(format.substr(begin, end - begin)); },
        [&](line_format_detail::Conversion conversion) {
            if (next >= args.size() || args[next].kind != conversion.kind) {
                bad = true;
                return;
            }
            const LineArg& arg = args[next++];
            if (conversion.kind == LineArgKind::Integer) {
                // walk refuses widths above 20, and a 64-bit number needs at most 20 characters
                // with its sign, so 48 bytes are enough.
                char digits[48];
                const auto number = static_cast<long long>(arg.number);
                if (conversion.zeroPad)
                    std::snprintf(digits, sizeof digits, "%0*lld", conversion.width, number);
                else
                    std::snprintf(digits, sizeof digits, "%*lld", conversion.width, number);
                out.append(digits);
                return;
            }
            if (arg.missing || !(conversion.quoted ? isSafeQuotedLineText(arg.text) : isSafeLineText(arg.text))) {
                bad = true;
                return;
            }
            out.append(arg.text);
        });
    // Arguments left over are an error too. The 2 is the CR LF: with maxBytes 1024 the text may
    // have 1022 bytes.
    if (!wellFormed || bad || next != args.size() || out.size() + 2 > maxBytes) {
        out.clear();
        return -6;
    }
    return 0;
}

} // namespace tarvo
