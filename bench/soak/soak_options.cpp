/*
 * Turns the soak's arguments into a ParsedSoakOptions and holds the help text. The parser starts
 * from the defaults in SoakOptions, walks the arguments once from left to right and writes each
 * value straight into the result. The first argument it cannot take ends the walk with an error,
 * so the options beside an error may be half filled. Rules that compare two options run after the
 * walk and so do not depend on the order of the arguments.
 */
#include "soak/soak_options.h"

#include <charconv>

namespace tarvo::soak {

namespace {

constexpr int kMostCycles = 10'000'000;
constexpr int kMostSeconds = 7 * 24 * 3600;

// Takes text only when the whole of it is a decimal number within lowest and highest; out keeps
// its old value on a refusal. For "10x" from_chars reads 10 but stops at the x, so end is not the
// end of the text and the result is false. An empty text and a number too large for int come back
// as an error in ec.
bool toCount(const std::string& text, int lowest, int highest, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return false;
    out = value;
    return true;
}

} // namespace

const char* soakHelpText() {
    return R"(Usage: soak_bench [options]

Connects, logs in, logs out and disconnects a link many times, then holds one
metered session, and reports the process's threads, open descriptors and
resident memory at the start, at intervals and at the end. Exits 0 when every
step succeeded and nothing grew beyond noise, 1 otherwise, 2 on a bad command
line or when no unit could be started.

  --cycles N             connect-login-logout-disconnect cycles (default 1000; 0 skips them)
  --warm-up-cycles N     cycles before the reference sample (default 50)
  --sample-every N       a sample line every N cycles (default 100)
  --metered-seconds S    length of the metered session (default 3600; 0 skips it)
  --warm-up-seconds S    session time before its reference sample (default 30)
  --sample-seconds S     a sample line every S seconds of the session (default 60)
  --pty                  the simulated unit the soak starts is on a pseudo-terminal
  --target T             a unit to use instead (repeatable): tcp://a.b.c.d:port or a
                         serial device path; each target gets a link of its own
  --password TEXT        the login password (default: the simulated unit's "tarvo")
  --help                 this text
)";
}

ParsedSoakOptions parseSoakOptions(const std::vector<std::string>& args) {
    ParsedSoakOptions parsed;
    SoakOptions& o = parsed.options;
    struct CountOption {
        const char* name;
        int* value;
        int lowest;
        int highest;
    };
    // Each row points into parsed.options, so a match writes the result directly. The two sampling
    // intervals start at 1, while 0 is allowed for the lengths and warm-ups.
    const CountOption counts[] = {
        {"--cycles", &o.cycles, 0, kMostCycles},
        {"--warm-up-cycles", &o.warmUpCycles, 0, kMostCycles},
        {"--sample-every", &o.sampleEveryCycles, 1, kMostCycles},
        {"--metered-seconds", &o.meteredSeconds, 0, kMostSeconds},
        {"--warm-up-seconds", &o.warmUpSeconds, 0, kMostSeconds},
        {"--sample-seconds", &o.sampleEverySeconds, 1, kMostSeconds},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The next argument counts as the value whatever it looks like, even if it begins with
        // dashes.
        const bool hasValue = i + 1 < args.size();
        bool known = false;
        for (const CountOption& count : counts) {
            if (arg != count.name) continue;
            known = true;
            if (!hasValue || !toCount(args[i + 1], count.lowest, count.highest, *count.value)) {
                parsed.error = arg + " needs a whole number from " + std::to_string(count.lowest) + " to " +
                               std::to_string(count.highest);
                return parsed;
            }
            // Steps over the value. arg still refers to the option's own element, so the remaining
            // rows are compared with the name and not with the value.
            ++i;
        }
        if (known) continue;
        if (arg == "--help") {
            // The walk goes on after --help, so help and error can both be set.
            parsed.help = true;
        } else if (arg == "--pty") {
            o.pty = true;
        } else if (arg == "--target" || arg == "--password") {
            if (!hasValue || args[i + 1].empty()) {
                parsed.error = arg + " needs a text";
                return parsed;
            }
            if (arg == "--target")
                o.targets.push_back(args[++i]);
            else
                o.password = args[++i];
        } else {
            parsed.error = "unknown option " + arg;
            return parsed;
        }
    }
    // A warm-up has to end before its phase does, and a phase of length 0 is exempt. The defaults
    // take part too: "--cycles 40" alone is refused because the default warm-up of 50 is not below
    // 40.
    if (o.cycles > 0 && o.warmUpCycles >= o.cycles) {
        parsed.error = "--warm-up-cycles must be below --cycles";
    } else if (o.meteredSeconds > 0 && o.warmUpSeconds >= o.meteredSeconds) {
        parsed.error = "--warm-up-seconds must be below --metered-seconds";
    } else if (o.pty && !o.targets.empty()) {
        parsed.error = "--pty starts a simulated unit of its own; it does not go with --target";
    }
    return parsed;
}

} // namespace tarvo::soak
