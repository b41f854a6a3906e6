#pragma once
// The transcript of a run (--log FILE): one JSON object a line, each with a
// monotonic time stamp in milliseconds since the program started:
//   {"t":12.345,"dir":"in","line":"echo"}                   a received line (may be "")
//   {"t":12.401,"dir":"out","line":"echo."}                 a sent text line
//   {"t":13.002,"dir":"out","record":4,"length":34,"payload":"0201...","bad":false}
//   {"t":13.010,"dir":"out","bytes":"a7ff..."}              garbage sent on purpose
//   {"t":14.000,"dir":"event","event":"connected","detail":"127.0.0.1:40112"}
// Texts are the bytes as received or sent; a byte of 128 or more is written as
// the code point of the same number. Passwords are replaced by "***".
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tarvo::sim {

// Milliseconds since the program started, from the monotonic clock.
double monotonicMs();
std::int64_t monotonicMsInt();

std::string jsonEscape(std::string_view bytes);
std::string hexBytes(std::string_view bytes);
// "fplogin x" -> "fplogin ***", "passwd a b c" -> "passwd *** *** ***".
std::string redactSecrets(std::string_view line);

class Transcript {
public:
    Transcript() = default;
    ~Transcript();
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    bool open(const std::string& path, bool logMeters);
    bool active() const { return file_ != nullptr; }

    void lineIn(std::string_view text);
    void lineOut(std::string_view text);
    void recordOut(int type, std::string_view payload, bool bad);
    void bytesOut(std::string_view bytes);
    void event(std::string_view name, std::string_view detail = {});

private:
    void write(const std::string& json);
    std::FILE* file_ = nullptr;
    bool logMeters_ = true;
};

} // namespace tarvo::sim
