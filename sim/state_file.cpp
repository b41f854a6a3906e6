/*
 * Turns a unit's state into one JSON document and back, and moves that document to and from disk.
 * Saving runs from stateToJson through a temporary file to the final name; loading parses the text
 * and passes it to stateFromJson. The writing and reading helpers form pairs, so a key or layout
 * changed in one must change in the other. Impossible values such as a daypart that ends before it
 * starts fail the load, while overlong lists and strings are cut. The caller's state changes only
 * after the whole document has been accepted.
 */
#include "sim/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sim/param_catalog.h"

namespace tarvo::sim {

namespace {

// stateFromJson refuses a document with any other number. Raise it when older documents can no
// longer be read correctly.
constexpr int kFormat = 1;
// The unit's calendar runs from 1970 to 2105; an offset of more than a
// thousand years from any host clock is no state the unit can have been in.
constexpr long long kMaxClockOffsetSeconds = 1000LL * 366 * 86400;

JsonValue intArray(const std::vector<int>& v) {
    JsonValue a = JsonValue::array();
    for (int x : v) a.push(x);
    return a;
}

JsonValue daypartsToJson(const std::vector<Daypart>& list) {
    JsonValue a = JsonValue::array();
    for (const Daypart& d : list) {
        JsonValue o = JsonValue::object();
        o.set("day", d.day);
        o.set("start", d.start);
        o.set("end", d.end);
        o.set("preset", d.preset);
        o.set("flags", d.flags);
        // Each slot is written, empty ones included, because a script's position in the array is
        // its slot number when it is read back.
        JsonValue s = JsonValue::array(), e = JsonValue::array();
        for (const std::string& t : d.startScripts) s.push(t);
        for (const std::string& t : d.endScripts) e.push(t);
        o.set("startScripts", s);
        o.set("endScripts", e);
        a.push(o);
    }
    return a;
}

JsonValue triggersToJson(const TriggerScripts& t) {
    JsonValue a = JsonValue::array();
    for (int trig = 0; trig < kTriggerCount; ++trig) {
        JsonValue o = JsonValue::object();
        JsonValue high = JsonValue::array(), low = JsonValue::array();
        for (int line = 0; line < kTriggerLines; ++line) {
            // Index 0 of the middle dimension holds the high scripts and index 1 the low ones;
            // triggersFromJson relies on the same order.
            high.push(t[trig][0][line]);
            low.push(t[trig][1][line]);
        }
        o.set("high", high);
        o.set("low", low);
        a.push(o);
    }
    return a;
}

// The result has exactly the given size: missing entries become 0 and surplus ones are ignored.
// With size 4, the array [7, -3] gives 7, 0, 0, 0. The output is written only on success, so a
// value that is not an array leaves it as it was.
bool intsFromJson(const JsonValue& v, std::size_t size, std::vector<int>& out) {
    if (v.type() != JsonValue::Type::Array) return false;
    std::vector<int> values(size, 0);
    for (std::size_t i = 0; i < v.items().size() && i < size; ++i) {
        const long long x = v.items()[i].asInt(0);
        // The limits are applied while the value is still a long long; narrowing to int first
        // could turn a huge number into an ordinary one.
        values[i] = static_cast<int>(x < 0 ? 0 : x > kMaxReportedValue ? kMaxReportedValue : x);
    }
    out = values;
    return true;
}

// One bad entry refuses the whole list, and the output then stays untouched. The list ends at
// kMaxDayparts, and entries beyond that are not even checked.
bool daypartsFromJson(const JsonValue& v, std::vector<Daypart>& out) {
    if (v.type() != JsonValue::Type::Array) return false;
    std::vector<Daypart> list;
    for (const JsonValue& o : v.items()) {
        Daypart d;
        // The fallback of -1 makes a missing day, start or end fail the range check below, whereas
        // missing flags simply become 0.
        d.day = static_cast<int>(o["day"].asInt(-1));
        d.start = static_cast<int>(o["start"].asInt(-1));
        d.end = static_cast<int>(o["end"].asInt(-1));
        d.preset = o["preset"].asString().substr(0, 31);
        d.flags = static_cast<int>(o["flags"].asInt(0)) & 0xFF;
        // The day must be 0 to 9, and the times must satisfy 0 <= start < end <= 86399. A daypart
        // therefore cannot run past midnight: start 79200 with end 3600 is refused.
        if (d.day < 0 || d.day > 9 || d.start < 0 || d.end <= d.start || d.end >= 86400) return false;
        for (std::size_t i = 0; i < kScriptSlots && i < o["startScripts"].items().size(); ++i)
            d.startScripts[i] = o["startScripts"].items()[i].asString().substr(0, kTriggerLineField - 1);
        for (std::size_t i = 0; i < kScriptSlots && i < o["endScripts"].items().size(); ++i)
            d.endScripts[i] = o["endScripts"].items()[i].asString().substr(0, kTriggerLineField - 1);
        list.push_back(d);
        if (list.size() >= kMaxDayparts) break;
    }
    out = list;
    return true;
}

bool triggersFromJson(const JsonValue& v, TriggerScripts& out) {
    if (v.type() != JsonValue::Type::Array) return false;
    // Starts blank, so triggers or lines the document leaves out become empty and do not keep
    // their former text. Surplus entries are ignored, and each line is cut at 84 characters.
    TriggerScripts t{};
    for (std::size_t trig = 0; trig < kTriggerCount && trig < v.items().size(); ++trig) {
        const JsonValue& o = v.items()[trig];
        for (std::size_t line = 0; line < kTriggerLines; ++line) {
            if (line < o["high"].items().size()) t[trig][0][line] = o["high"].items()[line].asString().substr(0, 84);
            if (line < o["low"].items().size()) t[trig][1][line] = o["low"].items()[line].asString().substr(0, 84);
        }
    }
    out = t;
    return true;
}

} // namespace

// Builds the document in the layout stateFromJson expects. Passwords appear only as the salt and
// digest held in the accounts.
JsonValue stateToJson(const UnitState& state) {
    JsonValue doc = JsonValue::object();
    doc.set("format", kFormat);
    doc.set("para", intArray(state.table(kProcessingTable)));
    doc.set("syspara", intArray(state.table(kSystemTable)));
    doc.set("dpara", intArray(state.table(kDisplayTable)));

    JsonValue presets = JsonValue::array();
    for (const Preset& p : state.presets()) {
        JsonValue o = JsonValue::object();
        o.set("name", p.name);
        o.set("algorithm", p.algorithm);
        o.set("user", p.user);
        JsonValue values = JsonValue::object();
        // JSON object keys are strings, so index 12 is stored under "12" and turned back into a
        // number on loading. Only the indexes the preset holds are written.
        for (const auto& [index, v] : p.values) values.set(std::to_string(index), v);
        o.set("values", values);
        presets.push(o);
    }
    doc.set("presets", presets);
    doc.set("currentPreset", state.currentPreset());
    doc.set("modified", state.modified());
    doc.set("dayparts", daypartsToJson(state.dayparts()));
    doc.set("triggers", triggersToJson(state.triggers()));
    doc.set("clockOffset", static_cast<long long>(state.clockOffset()));

    JsonValue card = JsonValue::object();
    // A card file that does not exist gets no key, which keeps it distinct from one that exists
    // but is empty.
    if (state.card().schedule) card.set("schedule", daypartsToJson(*state.card().schedule));
    if (state.card().system) card.set("system", intArray(*state.card().system));
    if (state.card().triggers) card.set("triggers", triggersToJson(*state.card().triggers));
    doc.set("card", card);

    JsonValue accounts = JsonValue::array();
    for (const Account& a : state.accounts()) {
        JsonValue o = JsonValue::object();
        o.set("level", a.level);
        o.set("flags", a.flags);
        o.set("salt", a.salt);
        o.set("sha256", a.digest);
        accounts.push(o);
    }
    doc.set("accounts", accounts);
    return doc;
}

bool stateFromJson(const JsonValue& doc, UnitState& state, std::string* error) {
    auto fail = [&](const char* why) {
        *error = why;
        return false;
    };
    if (doc.type() != JsonValue::Type::Object) return fail("not a JSON object");
    if (doc["format"].asInt(0) != kFormat) return fail("unknown format");
    // All changes go into a copy. A failure halfway through drops the copy, so the caller never
    // sees new tables next to old presets, and a table, list or card absent from the document
    // keeps its present value.
    UnitState s = state;
    // The position of each key is its table number, used for both kTableSizes and mutableTable, so
    // the order must not change.
    const char* tableKeys[3] = {"para", "syspara", "dpara"};
    for (int t = 0; t < 3; ++t)
        if (doc.has(tableKeys[t]) && !intsFromJson(doc[tableKeys[t]], kTableSizes[t], s.mutableTable(t)))
            return fail("bad parameter table");

    if (doc.has("presets")) {
        std::vector<Preset> presets;
        for (const JsonValue& o : doc["presets"].items()) {
            Preset p;
            p.name = o["name"].asString().substr(0, kNameField - 1);
            p.algorithm = o["algorithm"].asString().substr(0, kNameField - 1);
            p.user = o["user"].asBool(false);
            // A nameless preset fails the load, but a value whose index lies outside the
            // processing table is merely skipped below.
            if (p.name.empty()) return fail("a preset without a name");
            for (const auto& [key, v] : o["values"].members()) {
                const int index = std::atoi(key.c_str());
                if (index >= 0 && index < kTableSizes[kProcessingTable])
                    p.values[index] = static_cast<int>(v.asInt(0)) & kMaxReportedValue;
            }
            presets.push_back(p);
            if (presets.size() >= kMaxPresets) break;
        }
        // At least one preset must remain, because the current preset is a number counted from 1
        // into this list.
        if (presets.empty()) return fail("no presets");
        s.mutablePresets() = presets;
        const int current = static_cast<int>(doc["currentPreset"].asInt(1));
        // With three presets, a stored 4 or 0 falls back to 1. The count is taken after the list
        // was cut at kMaxPresets.
        s.setCurrentPreset(current >= 1 && current <= static_cast<int>(presets.size()) ? current : 1);
        s.setModified(doc["modified"].asBool(false));
    }
    if (doc.has("dayparts") && !daypartsFromJson(doc["dayparts"], s.mutableDayparts())) return fail("bad daypart");
    if (doc.has("triggers") && !triggersFromJson(doc["triggers"], s.mutableTriggers())) return fail("bad triggers");
    const double clockOffset = doc["clockOffset"].asNumber(0);
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too. The check must stay before the cast, since converting a double that does not fit is
    // undefined. The limit is 31622400000 seconds.
    if (!(std::fabs(clockOffset) <= kMaxClockOffsetSeconds)) return fail("clock offset out of range");
    s.setClockOffset(static_cast<long long>(clockOffset));

    if (doc.has("card")) {
        const JsonValue& card = doc["card"];
        MemoryCard& c = s.card();
        // A card in the document replaces the whole card: files it does not mention are removed,
        // not kept from the old state.
        c.schedule.reset();
        c.system.reset();
        c.triggers.reset();
        if (card.has("schedule")) {
            std::vector<Daypart> list;
            if (!daypartsFromJson(card["schedule"], list)) return fail("bad daypart on the card");
            c.schedule = list;
        }
        if (card.has("system")) {
            std::vector<int> system;
            if (!intsFromJson(card["system"], kTableSizes[kSystemTable], system))
                return fail("bad system file on the card");
            c.system = system;
        }
        if (card.has("triggers")) {
            TriggerScripts t{};
            if (!triggersFromJson(card["triggers"], t)) return fail("bad triggers on the card");
            c.triggers = t;
        }
    }
    if (doc.has("accounts")) {
        s.accounts().clear();
        for (const JsonValue& o : doc["accounts"].items()) {
            Account a;
            a.level = static_cast<int>(o["level"].asInt(0));
            a.flags = o["flags"].asString();
            a.salt = o["salt"].asString();
            a.digest = o["sha256"].asString();
            // The level runs from 1 to 4, the flags have six characters, and a SHA-256 digest in
            // hex has 64. One account outside these bounds refuses the document.
            if (a.level < 1 || a.level > 4 || a.flags.size() != 6 || a.digest.size() != 64) return fail("bad account");
            s.accounts().push_back(a);
        }
    }
    // The single point where the caller's state changes.
    state = s;
    return true;
}

StateLoad loadStateFile(const std::string& path, UnitState& state, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A file that does not exist is reported separately and without an error text, so a first
        // start can be told from a file that cannot be opened.
        if (errno == ENOENT) return StateLoad::Missing;
        *error = std::strerror(errno);
        return StateLoad::Failed;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    JsonValue doc;
    if (!JsonValue::parse(buf.str(), &doc, error)) return StateLoad::Failed;
    return stateFromJson(doc, state, error) ? StateLoad::Loaded : StateLoad::Failed;
}

// Any failure before the rename leaves the file at path as it was. The temporary file sits in the
// same directory because rename cannot cross file systems.
bool saveStateFile(const std::string& path, const UnitState& state, std::string* error) {
    const std::string tmp = path + ".tmp";
    const std::string text = stateToJson(state).write() + "\n";
    // Created private from the start: the file holds password digests.
    const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // write may take only part of the text or be interrupted by a signal, so the loop goes on from
    // the bytes already accepted.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            *error = std::strerror(errno);
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The mode given to open applies only to a file it creates; a leftover temporary file would
    // keep its old permissions without this.
    fchmod(fd, 0600);
    // Some write errors show up only at close, so the result is checked before the old file is
    // replaced.
    if (close(fd) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace tarvo::sim
