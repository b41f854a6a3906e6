#include "sim/sim_options.h"

#include <charconv>
#include <fstream>

#include "sim/param_catalog.h"

namespace tarvo::sim {

namespace {

// The whole text must be a number: "12x", an empty text, a leading space or plus sign, and a
// number too large for int all fail. On "12x" out has already been written, so callers must not
// use it after a false result.
bool toInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool toDouble(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        // std::stod stops at the first character it cannot use, so comparing the count refuses
        // "5s". It throws when there is no number at all or the number is out of range, and the
        // catch turns that into false.
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// The length is checked first, so an empty text fails as well.
bool validFlags(const std::string& f) {
    if (f.size() != 6) return false;
    for (char c : f)
        if (c != '0' && c != '1') return false;
    return true;
}

// "a.b.c" into up to n numbers 0..255.
bool dotted(const std::string& s, int n, int* out) {
    int k = 0;
    std::size_t pos = 0;
    // Each round takes the piece up to the next dot or the end of the text. "6.0.19" with n = 3
    // fills 6, 0 and 19.
    while (k < n) {
        const std::size_t dot = s.find('.', pos);
        int v = 0;
        // An empty piece, as in "6..1", is refused by toInt.
        if (!toInt(s.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos), v) || v < 0 || v > 255)
            return false;
        out[k++] = v;
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
    // Too few pieces fail here: "6.0" with n = 3 leaves k at 2.
    return k == n;
}

} // namespace

// The defaults and limits in this text are typed by hand. They repeat the initial values in
// SimConfig and FaultConfig and the checks in parseOptions, so a change in one place needs the
// same change here. The returned pointer is to a literal and stays valid for the whole run.
const char* helpText() {
    return R"(Usage: tarvo-unit-sim [options]

A simulated Tarvo audio processor. It listens on a loopback TCP port (or plays
a serial port on a pseudo-terminal, optionally behind a modem), takes one
client at a time, answers the unit's command language with the unit's replies,
and sends its reports (meters, values, presets, schedule, triggers, version,
clock) as checksummed info records while they are switched on.

Transport:
  --port N             TCP port on the bind address (default 2323). With 0 a
                       free port is chosen. Once listening, the program prints
                       "listening on <address>:<port>" as its first line on
                       standard output.
  --bind ADDR          address to listen on (default 127.0.0.1); only loopback
                       addresses unless --allow-remote is given.
  --allow-remote       permit a non-loopback --bind address.
  --pty PATH           instead of TCP: create a pseudo-terminal and make PATH a
                       symbolic link to its slave side (prints "pty PATH -> DEV").
                       The unit answers only while the line speed the client
                       set equals the unit's speed.
  --baud N             the unit's serial speed: 9600 (default), 19200, 57600.
  --modem              put a Hayes-style modem in front of the pty: "at&f" and
                       other AT commands give "OK", "atdt<number>" gives
                       "CONNECT" after a short delay, "ath" hangs up.
  --dial-result TEXT   what a dial ends with: CONNECT (default), "NO CARRIER",
                       "NO DIALTONE", BUSY or ERROR.
  --dial-ms N          delay before the dial result (default 300).

Identity:
  --password TEXT      the login password (default "tarvo").
  --password-file F    read the password from the first line of file F.
  --level N            level granted to that password, 1 to 4 (default 2).
  --flags DDDDDD       six page permissions for levels 1 and 2 (default 110100).
  --account P:L[:F]    an additional password P for level L with flags F.
  --style TEXT         the style in the version report: FM7.5 (default),
                       AM7.5, or anything else to test refusal.
  --release A.B.C      release version (default 6.0.19).
  --bios A.B           BIOS version (default 2.1).
  --loadset A.B        loadset version (default 4.2).
  --no-card            no memory card: card commands answer with "ERROR:".
  --empty-card         a card without saved files.

Files:
  --log FILE           transcript: one JSON object a line with "t" (monotonic
                       ms since start), "dir" ("in", "out", "event") and
                       "line" (text), "record"/"length"/"payload" (hex) /"bad",
                       "bytes" (hex) or "event"/"detail". Passwords in login
                       and passwd lines are written as "***".
  --log-no-meters      leave meter records out of the transcript.
  --state FILE         keep the unit's state (parameters, presets, schedule,
                       triggers, card, clock offset, password digests) in this
                       JSON file across runs; written shortly after each change.
                       Passwords changed with "passwd" are kept there, unless
                       --password, --level, --flags or --account is given.

Behaviour and faults:
  --meter-ms N         interval of meter reports (default 33, about 30 a second).
  --boot-seconds N     how long "warmboot" keeps the unit away (default 3).
  --drop-after S       close the connection S seconds after it opened.
  --drop-on WORD       close the connection when a line starts with WORD.
  --stall-after S      stop answering S seconds after connecting (the
                       connection stays open).
  --stall-on WORD      stop answering when a line starts with WORD.
  --ignore WORD        leave every line that starts with WORD unanswered and
                       undone; everything else goes on as before.
  --bad-checksum T[:N] send the first N (default 1; 0 = every) records of type
                       T with a wrong checksum.
  --garbage-ms N       send a burst of 16 stray bytes and a line end every N ms
                       while logged in.
  --delay-ms N         every reply leaves N ms late.
  --refuse-logins      every password is answered "Invalid password".
  --flood N            send N meter records a second (1 to 20000) while logged
                       in, besides the usual reports; on a slow line as many
                       as the line carries.
  --byte-every-ms N    send every byte on its own, N ms (1 to 1000) after the
                       one before.
  --help               this text.

SIGINT and SIGTERM stop the unit cleanly (the state file is written, the pty
link removed).
)";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    SimConfig& c = r.config;
    std::string release = "6.0.19", bios = "2.1", loadset = "4.2";
    auto fail = [&](const std::string& msg) {
        r.error = msg;
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        auto needInt = [&](int& out, int lo, int hi) {
            int n = 0;
            if (!value(v) || !toInt(v, n) || n < lo || n > hi) return false;
            out = n;
            return true;
        };
        auto needSeconds = [&](double& out) {
            double d = 0;
            if (!value(v) || !toDouble(v, d) || d < 0) return false;
            out = d;
            return true;
        };
        if (a == "--help" || a == "-h")
            r.help = true;
        else if (a == "--port") {
            if (!needInt(c.port, 0, 65535)) return fail("--port needs 0 to 65535");
        } else if (a == "--bind") {
            if (!value(c.bindAddress)) return fail("--bind needs an address");
        } else if (a == "--allow-remote")
            c.allowRemote = true;
        else if (a == "--pty") {
            if (!value(c.ptyPath) || c.ptyPath.empty()) return fail("--pty needs a path");
        } else if (a == "--baud") {
            if (!needInt(c.baud, 1, 1000000) || settingOfBaud(c.baud) < 0)
                return fail("--baud must be 9600, 19200 or 57600");
            r.baudGiven = true;
        } else if (a == "--modem")
            c.modem = true;
        else if (a == "--dial-result") {
            if (!value(c.dialResult)) return fail("--dial-result needs a text");
            if (c.dialResult != "CONNECT" && c.dialResult != "NO CARRIER" && c.dialResult != "NO DIALTONE" &&
                c.dialResult != "BUSY" && c.dialResult != "ERROR")
                return fail("--dial-result must be CONNECT, \"NO CARRIER\", \"NO DIALTONE\", BUSY or ERROR");
        } else if (a == "--dial-ms") {
            if (!needInt(c.dialDelayMs, 0, 60000)) return fail("--dial-ms needs 0 to 60000");
        } else if (a == "--password") {
            r.accountsGiven = true;
            if (!value(c.password) || c.password.empty()) return fail("--password needs a text");
        } else if (a == "--password-file") {
            r.accountsGiven = true;
            if (!value(v)) return fail("--password-file needs a file");
            std::ifstream in(v);
            if (!in || !std::getline(in, c.password) || c.password.empty())
                return fail("cannot read a password from " + v);
            if (!c.password.empty() && c.password.back() == '\r') c.password.pop_back();
        } else if (a == "--level") {
            r.accountsGiven = true;
            if (!needInt(c.level, 1, 4)) return fail("--level needs 1 to 4");
        } else if (a == "--flags") {
            r.accountsGiven = true;
            if (!value(c.flags) || !validFlags(c.flags)) return fail("--flags needs six digits 0 or 1");
        } else if (a == "--account") {
            r.accountsGiven = true;
            if (!value(v)) return fail("--account needs PASSWORD:LEVEL[:FLAGS]");
            const std::size_t c1 = v.find(':');
            if (c1 == std::string::npos || c1 == 0) return fail("--account needs PASSWORD:LEVEL[:FLAGS]");
            const std::size_t c2 = v.find(':', c1 + 1);
            ExtraAccount acc;
            acc.password = v.substr(0, c1);
            if (!toInt(v.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1), acc.level) ||
                acc.level < 1 || acc.level > 4)
                return fail("--account level must be 1 to 4");
            if (c2 != std::string::npos) acc.flags = v.substr(c2 + 1);
            if (!validFlags(acc.flags)) return fail("--account flags need six digits 0 or 1");
            c.extraAccounts.push_back(acc);
        } else if (a == "--style") {
            if (!value(c.identity.style) || c.identity.style.empty() || c.identity.style.size() > 24)
                return fail("--style needs 1 to 24 characters");
        } else if (a == "--release") {
            if (!value(release)) return fail("--release needs A.B.C");
        } else if (a == "--bios") {
            if (!value(bios)) return fail("--bios needs A.B");
        } else if (a == "--loadset") {
            if (!value(loadset)) return fail("--loadset needs A.B");
        } else if (a == "--no-card")
            c.cardPresent = false;
        else if (a == "--empty-card")
            c.emptyCard = true;
        else if (a == "--log") {
            if (!value(c.logPath)) return fail("--log needs a file");
        } else if (a == "--log-no-meters")
            c.logMeters = false;
        else if (a == "--state") {
            if (!value(c.statePath)) return fail("--state needs a file");
        } else if (a == "--meter-ms") {
            if (!needInt(c.meterIntervalMs, 5, 10000)) return fail("--meter-ms needs 5 to 10000");
        } else if (a == "--boot-seconds") {
            if (!needInt(c.bootSeconds, 0, 600)) return fail("--boot-seconds needs 0 to 600");
        } else if (a == "--drop-after") {
            if (!needSeconds(c.faults.dropAfterSeconds)) return fail("--drop-after needs seconds");
        } else if (a == "--drop-on") {
            if (!value(c.faults.dropOnCommand) || c.faults.dropOnCommand.empty()) return fail("--drop-on needs a word");
        } else if (a == "--stall-after") {
            if (!needSeconds(c.faults.stallAfterSeconds)) return fail("--stall-after needs seconds");
        } else if (a == "--stall-on") {
            if (!value(c.faults.stallOnCommand) || c.faults.stallOnCommand.empty())
                return fail("--stall-on needs a word");
        } else if (a == "--ignore") {
            if (!value(c.faults.ignoreCommand) || c.faults.ignoreCommand.empty()) return fail("--ignore needs a word");
        } else if (a == "--bad-checksum") {
            if (!value(v)) return fail("--bad-checksum needs TYPE[:COUNT]");
            const std::size_t colon = v.find(':');
            int type = 0, count = 1;
            if (!toInt(v.substr(0, colon), type) || type < 0 || type > 15)
                return fail("--bad-checksum type must be 0 to 15");
            if (colon != std::string::npos && (!toInt(v.substr(colon + 1), count) || count < 0))
                return fail("--bad-checksum count must be 0 or more");
            c.faults.badChecksumType = type;
            c.faults.badChecksumCount = count;
        } else if (a == "--garbage-ms") {
            if (!needInt(c.faults.garbageEveryMs, 1, 3600000)) return fail("--garbage-ms needs a positive number");
        } else if (a == "--delay-ms") {
            if (!needInt(c.faults.delayMs, 0, 600000)) return fail("--delay-ms needs 0 or more");
        } else if (a == "--flood") {
            if (!needInt(c.faults.floodPerSecond, 1, 20000)) return fail("--flood needs 1 to 20000");
        } else if (a == "--byte-every-ms") {
            if (!needInt(c.faults.byteEveryMs, 1, 1000)) return fail("--byte-every-ms needs 1 to 1000");
        } else if (a == "--refuse-logins")
            c.faults.refuseLogins = true;
        else
            return fail("unknown option " + a + " (see --help)");
    }
    int rel[3], bi[2], ls[2];
    if (!dotted(release, 3, rel)) return fail("--release needs A.B.C with numbers 0 to 255");
    if (!dotted(bios, 2, bi)) return fail("--bios needs A.B with numbers 0 to 255");
    if (!dotted(loadset, 2, ls)) return fail("--loadset needs A.B with numbers 0 to 255");
    c.identity.versionBytes = {static_cast<std::uint8_t>(bi[0]),
                               static_cast<std::uint8_t>(bi[1]),
                               0,
                               0,
                               static_cast<std::uint8_t>(ls[0]),
                               static_cast<std::uint8_t>(ls[1]),
                               static_cast<std::uint8_t>(rel[0]),
                               static_cast<std::uint8_t>(rel[1])};
    c.identity.releasePatch = static_cast<std::uint8_t>(rel[2]);
    if (c.modem && c.ptyPath.empty()) return fail("--modem needs --pty");
    return r;
}

} // namespace tarvo::sim
