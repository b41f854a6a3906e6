/*
 * Writes a log with one JSON object per line and supplies the millisecond clock that stamps it.
 * Each logging method takes the opening of its object from stamp, adds its own fields and the
 * closing brace, and passes the result to write. Text goes through jsonEscape, raw bytes through
 * hexBytes, and lines in both directions first through redactSecrets. Until open succeeds, the
 * logging methods do nothing.
 */
#include "sim/transcript.h"

#include <chrono>

namespace tarvo::sim {

namespace {
// Times count from program start on a steady clock, so changing the system time does not disturb
// them.
const auto kStart = std::chrono::steady_clock::now();
}

double monotonicMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}

std::int64_t monotonicMsInt() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
}

std::string jsonEscape(std::string_view bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() + 8);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c >= 0x7F) {
            if (c >= 0x80) { // the code point of the same number, in UTF-8
                // Example: 0xE9 becomes 0xC3 0xA9. This keeps the log valid UTF-8 whatever bytes
                // come in, and each byte can still be recovered from its code point.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string hexBytes(std::string_view bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// Looks only at the first word, after any leading spaces. For the password commands everything
// behind it is replaced, so "passwd a b" becomes "passwd *** *** ***" and the number of stars says
// nothing about the arguments. A command without arguments gets no stars.
std::string redactSecrets(std::string_view line) {
    std::size_t begin = line.find_first_not_of(' ');
    if (begin == std::string_view::npos) return std::string(line);
    const std::size_t end = line.find(' ', begin);
    const std::string_view word =
        line.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (word == "fplogin" || word == "login") return std::string(word) + (end == std::string_view::npos ? "" : " ***");
    if (word == "passwd") return std::string(word) + (end == std::string_view::npos ? "" : " *** *** ***");
    return std::string(line);
}

Transcript::~Transcript() {
    if (file_) std::fclose(file_);
}

bool Transcript::open(const std::string& path, bool logMeters) {
    file_ = std::fopen(path.c_str(), "w");
    logMeters_ = logMeters;
    return file_ != nullptr;
}

void Transcript::write(const std::string& json) {
    if (!file_) return;
    std::fputs(json.c_str(), file_);
    std::fputc('\n', file_);
    // Flushed after each line, so the log can be followed live and keeps its last entries if the
    // process dies.
    std::fflush(file_);
}

namespace {
// Leaves the object open on purpose: the caller must add the closing brace.
std::string stamp(const char* dir) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "{\"t\":%.3f,\"dir\":\"%s\"", monotonicMs(), dir);
    return buf;
}
} // namespace

void Transcript::lineIn(std::string_view text) {
    if (file_) write(stamp("in") + ",\"line\":\"" + jsonEscape(redactSecrets(text)) + "\"}");
}

void Transcript::lineOut(std::string_view text) {
    if (file_) write(stamp("out") + ",\"line\":\"" + jsonEscape(redactSecrets(text)) + "\"}");
}

void Transcript::recordOut(int type, std::string_view payload, bool bad) {
    // Records of type 1 are logged only if open was given logMeters.
    if (!file_ || (type == 1 && !logMeters_)) return;
    write(stamp("out") + ",\"record\":" + std::to_string(type) + ",\"length\":" + std::to_string(payload.size()) +
          ",\"payload\":\"" + hexBytes(payload) + "\",\"bad\":" + (bad ? "true" : "false") + "}");
}

void Transcript::bytesOut(std::string_view bytes) {
    if (file_) write(stamp("out") + ",\"bytes\":\"" + hexBytes(bytes) + "\"}");
}

void Transcript::event(std::string_view name, std::string_view detail) {
    if (file_)
        write(stamp("event") + ",\"event\":\"" + jsonEscape(name) + "\",\"detail\":\"" + jsonEscape(detail) + "\"}");
}

} // namespace tarvo::sim
