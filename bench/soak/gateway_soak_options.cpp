/*
 * Splits the command line between the gateway soak and the options it shares with the link soak.
 * parseGatewaySoakOptions refuses the options that apply only to a link, takes its own, and
 * collects the remaining arguments in their order for parseSoakOptions, whose result it then
 * copies in. The first error among the refused or own options ends the parse before the shared
 * ones are looked at.
 */
#include "soak/gateway_soak_options.h"

#include <charconv>

namespace tarvo::soak {

namespace {

// The link soak's options that have no meaning here: the gateway reaches its
// own simulated units, with their password.
const char* const kLinkOnlyOptions[] = {"--pty", "--target", "--password"};

// Accepts a whole number only: "50x" fails because the parse must reach the end of the text, and
// so do an empty text, "0" and "-3". out is left as it was on failure.
bool toUnits(const std::string& text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > GatewaySoakOptions::kMostUnits)
        return false;
    out = value;
    return true;
}

} // namespace

// The defaults and the limit of 200 are plain text here, so a change to the option values has to
// be made in this text too.
std::string gatewaySoakHelpText() {
    return R"(Usage: gateway_soak_bench [options]

Starts simulated units (meters on) and tarvo-gateway watching all of them on
loopback; takes each unit's link down and up again through the gateway many
times, then holds every unit for one metered session while a client reads
/api/v1/units and /metrics once a second; reports the gateway's threads, open
descriptors and resident memory at the start, at intervals and at the end.
Exits 0 when every cycle came back, no link was lost in the session and
nothing grew beyond noise, 1 otherwise, 2 on a bad command line or when the
units or the gateway could not be started.

  --units N              simulated units the gateway watches (default 50, at most 200)
  --run-dir PATH         the gateway's config and logs (default: a new folder under /tmp)
  --no-fleet-viewer      no WebSocket viewer of the fleet feed in the metered session
  --cycles N             link cycles, spread over the units (default 1000; 0 skips them)
  --warm-up-cycles N     cycles before the reference sample (default 50)
  --sample-every N       a sample line every N cycles (default 100)
  --metered-seconds S    length of the metered session (default 3600; 0 skips it)
  --warm-up-seconds S    session time before its reference sample (default 30)
  --sample-seconds S     a sample line every S seconds of the session (default 60)
  --help                 this text
)";
}

ParsedGatewaySoakOptions parseGatewaySoakOptions(const std::vector<std::string>& args) {
    ParsedGatewaySoakOptions parsed;
    // A reference into the result, so what is set here is also there on an early return.
    GatewaySoakOptions& o = parsed.options;
    std::vector<std::string> shared;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        for (const char* linkOnly : kLinkOnlyOptions) {
            if (arg == linkOnly) {
                parsed.error = arg + " is not an option of the gateway soak";
                return parsed;
            }
        }
        if (arg == "--units") {
            // hasValue is tested first, which keeps args[i + 1] from reading past the end when the
            // option is the last argument.
            if (!hasValue || !toUnits(args[i + 1], o.units)) {
                parsed.error =
                    "--units needs a whole number from 1 to " + std::to_string(GatewaySoakOptions::kMostUnits);
                return parsed;
            }
            // Steps over the value, which would otherwise be passed on as a shared argument.
            ++i;
        } else if (arg == "--run-dir") {
            if (!hasValue || args[i + 1].empty()) {
                parsed.error = "--run-dir needs a path";
                return parsed;
            }
            o.runDir = args[++i];
        } else if (arg == "--no-fleet-viewer") {
            o.fleetViewer = false;
        } else {
            // Values of shared options come through here as arguments of their own: "--cycles 10
            // --units 5" leaves "--cycles" and "10". Unknown words are passed on too.
            shared.push_back(arg);
        }
    }
    // help is set only here, so a command line with both --help and a refused option ends as an
    // error. The shared settings are replaced as a whole.
    const ParsedSoakOptions rest = parseSoakOptions(shared);
    parsed.help = rest.help;
    parsed.error = rest.error;
    o.soak = rest.options;
    return parsed;
}

} // namespace tarvo::soak
