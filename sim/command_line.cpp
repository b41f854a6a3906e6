/*
 * Turns one line of text into a UnitCommand without carrying anything out. parseCommandLine()
 * takes the first word, and the branch for that word pulls its arguments from a Cursor in the
 * order they are written. Most branches insist that nothing is left over, and a wrong argument
 * list gives Verb::Malformed, while an unfamiliar word gives Verb::Unknown. Numbers are checked
 * for form only, so their range is left to whoever uses the command. The day and time helpers
 * serve the daypart commands and can be used on their own.
 */
#include "sim/command_line.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

namespace tarvo::sim {

namespace {

// The position is the day code that dayName() and dayCode() translate, so reordering the names
// changes the meaning of the codes.
constexpr std::array<const char*, 10> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu",
                                                   "Fri", "Sat", "M-F", "S-S", "All"};

// Reads the line piece by piece: words, numbers, quoted texts, the rest.
class Cursor {
public:
    // Keeps a view and not a copy, so the line must outlive the cursor and the words it hands out.
    explicit Cursor(std::string_view s) : s_(s) {}

    void skipBlanks() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    bool atEnd() {
        skipBlanks();
        return pos_ >= s_.size();
    }
    // Only a space or tab ends a word, so quotes and punctuation stay in it. At the end of the
    // line the result is empty.
    std::string_view word() {
        skipBlanks();
        const std::size_t begin = pos_;
        while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t') ++pos_;
        return s_.substr(begin, pos_ - begin);
    }
    // The whole word has to be a decimal number: "-5" passes, while "12x", "+5" and values too
    // large for long do not. The word is used up even when it fails.
    std::optional<long> number() {
        const std::string_view w = word();
        if (w.empty()) return std::nullopt;
        long v = 0;
        auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || ptr != w.data() + w.size()) return std::nullopt;
        return v;
    }
    // There are no escapes, so a text cannot contain a double quote. If the opening or closing
    // quote is missing, only the blanks before it have been passed.
    std::optional<std::string> quoted() {
        skipBlanks();
        if (pos_ >= s_.size() || s_[pos_] != '"') return std::nullopt;
        const std::size_t close = s_.find('"', pos_ + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string text(s_.substr(pos_ + 1, close - pos_ - 1));
        pos_ = close + 1;
        return text;
    }
    // The rest after exactly one separating blank (a script or a password may
    // hold blanks of its own; a line that ends at the separator gives "").
    std::string restAfterBlank() {
        if (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
        std::string rest(s_.substr(pos_));
        pos_ = s_.size();
        return rest;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;
};

// Works on a copy and changes only the verb, so the word and any fields already filled stay
// available to the caller.
UnitCommand malformed(UnitCommand c) {
    c.verb = Verb::Malformed;
    return c;
}

// "Day h:mm:ss" and "h:mm:ss", the daypart key of partadd and partmod.
bool parseDaypartKey(Cursor& cur, UnitCommand& c) {
    // For "Mon 6:00:00" and "10:30:00", each in quotes, the result is day 1, start 21600 and end
    // 37800. The first text splits at its first blank, and a second blank would make the time
    // invalid.
    auto first = cur.quoted();
    auto second = cur.quoted();
    if (!first || !second) return false;
    const std::size_t blank = first->find(' ');
    if (blank == std::string::npos) return false;
    c.day = dayCode(std::string_view(*first).substr(0, blank));
    c.start = parseTimeOfDay(std::string_view(*first).substr(blank + 1));
    c.end = parseTimeOfDay(*second);
    // Each part signals failure with -1. The start and end are not compared, so an end before the
    // start is accepted.
    return c.day >= 0 && c.start >= 0 && c.end >= 0;
}

bool isNoArgs(Cursor& cur) { return cur.atEnd(); }

} // namespace

const char* dayName(int day) { return day >= 0 && day < 10 ? kDayNames[day] : ""; }

// Ignores case but needs the full name: "mon" gives 1 and "Monday" gives -1. The casts to unsigned
// char are needed because std::tolower is undefined for negative values.
int dayCode(std::string_view name) {
    for (int i = 0; i < 10; ++i) {
        const std::string_view n = kDayNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < n.size(); ++k)
            if (std::tolower(static_cast<unsigned char>(n[k])) != std::tolower(static_cast<unsigned char>(name[k])))
                same = false;
        if (same) return i;
    }
    return -1;
}

// Returns seconds since midnight, so "6:30:05" gives 21600 + 1800 + 5 = 23405. All three fields
// are required, each with one or two digits.
int parseTimeOfDay(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int index = 0;
    int digits = 0;
    for (char ch : text) {
        if (ch == ':') {
            // Rejects an empty field and a third colon. Returning here also keeps index at 2 or
            // below, inside parts.
            if (digits == 0 || ++index > 2) return -1;
            digits = 0;
        } else if (ch >= '0' && ch <= '9') {
            if (++digits > 2) return -1;
            parts[index] = parts[index] * 10 + (ch - '0');
        } else {
            return -1;
        }
    }
    // Catches a text with too few colons and one that ends in a colon.
    if (index != 2 || digits == 0) return -1;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return -1;
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

UnitCommand parseCommandLine(std::string_view line) {
    UnitCommand c;
    Cursor cur(line);
    if (cur.atEnd()) return c; // Verb::Empty
    const std::string_view word = cur.word();
    c.word = std::string(word);

    // For commands without arguments; anything after the word makes the line malformed.
    auto simple = [&](Verb v) {
        c.verb = v;
        return isNoArgs(cur) ? c : malformed(c);
    };

    if (word == "echo") {
        if (cur.atEnd()) return simple(Verb::Echo);
        const std::string_view arg = cur.word();
        if (!cur.atEnd()) return malformed(c);
        if (arg == "on") {
            c.verb = Verb::EchoOn;
            return c;
        }
        if (arg == "off") {
            c.verb = Verb::EchoOff;
            return c;
        }
        return malformed(c);
    }
    if (word == "fplogin" || word == "login") {
        c.verb = word == "fplogin" ? Verb::FpLogin : Verb::Login;
        // Drops all blanks before the password, so restAfterBlank() finds no separator left to
        // remove. Blanks inside the password and at its end are kept.
        cur.skipBlanks();
        c.text = cur.restAfterBlank();
        return c;
    }
    if (word == "logout") return simple(Verb::Logout);
    if (word == "end_session") return simple(Verb::EndSession);
    if (word == "warmboot") return simple(Verb::WarmBoot);
    if (word == "para" || word == "syspara" || word == "dpara") {
        c.verb = Verb::SetPara;
        c.table = word == "para" ? 0 : word == "syspara" ? 1 : 2;
        auto index = cur.number();
        auto value = cur.number();
        if (!index || !value || !cur.atEnd()) return malformed(c);
        c.a = *index;
        c.b = *value;
        return c;
    }
    // The length test leaves a bare "info" to the unknown branch at the end.
    if (word.size() > 4 && word.substr(word.size() - 4) == "info") {
        const std::string_view report = word.substr(0, word.size() - 4);
        if (report == "version" && cur.atEnd()) {
            c.verb = Verb::VersionInfo;
            return c;
        }
        if (report != "meter" && report != "para" && report != "preset" && report != "part" && report != "time" &&
            report != "trigger" && report != "version") {
            c.verb = Verb::Unknown;
            return c;
        }
        c.text = std::string(report);
        const std::string_view arg = cur.word();
        if (arg != "on" && arg != "off") return malformed(c);
        c.on = arg == "on";
        // "parainfo on 1 20" asks for one cell, table 1 and index 20, while "parainfo on" alone is
        // an ordinary switch. Numbers after "off" are malformed.
        if (report == "para" && c.on && !cur.atEnd()) {
            auto table = cur.number();
            auto index = cur.number();
            if (!table || !index || !cur.atEnd()) return malformed(c);
            c.verb = Verb::ParaInfoCell;
            c.table = static_cast<int>(*table);
            c.a = *index;
            return c;
        }
        // "versioninfo on" gives the same verb as the bare "versioninfo", but "versioninfo off"
        // goes on to become a switch.
        if (report == "version" && c.on) {
            c.verb = Verb::VersionInfo;
            return isNoArgs(cur) ? c : malformed(c);
        }
        c.verb = Verb::Switch;
        return isNoArgs(cur) ? c : malformed(c);
    }
    // The three numbers are stored in the order written; neither their range nor the calendar is
    // checked.
    if (word == "time" || word == "date") {
        c.verb = word == "time" ? Verb::SetTime : Verb::SetDate;
        auto x = cur.number();
        auto y = cur.number();
        auto z = cur.number();
        if (!x || !y || !z || !cur.atEnd()) return malformed(c);
        c.a = *x;
        c.b = *y;
        c.c = *z;
        return c;
    }
    if (word == "preset" || word == "delete") {
        c.verb = word == "preset" ? Verb::SelectPreset : Verb::DeletePreset;
        auto n = cur.number();
        if (!n || !cur.atEnd()) return malformed(c);
        c.a = *n;
        return c;
    }
    if (word == "rename") {
        c.verb = Verb::RenamePreset;
        auto n = cur.number();
        auto name = cur.quoted();
        if (!n || !name || !cur.atEnd()) return malformed(c);
        c.a = *n;
        c.text = *name;
        return c;
    }
    if (word == "save") return simple(Verb::SavePreset);
    if (word == "saveas") {
        c.verb = Verb::SaveAs;
        auto name = cur.quoted();
        if (!name || !cur.atEnd()) return malformed(c);
        c.text = *name;
        return c;
    }
    if (word == "partadd") {
        c.verb = Verb::PartAdd;
        if (!parseDaypartKey(cur, c)) return malformed(c);
        auto preset = cur.number();
        auto flags = cur.number();
        if (!preset || !flags || !cur.atEnd()) return malformed(c);
        c.a = *preset;
        c.b = *flags;
        return c;
    }
    if (word == "partremove") {
        c.verb = Verb::PartRemove;
        auto n = cur.number();
        if (!n) return malformed(c);
        c.a = *n;
        // The count is optional and defaults to one, so "partremove 3" gives a = 3 and b = 1.
        c.b = 1;
        if (!cur.atEnd()) {
            auto count = cur.number();
            if (!count || !cur.atEnd()) return malformed(c);
            c.b = *count;
        }
        return c;
    }
    if (word == "partmod") {
        c.verb = Verb::PartMod;
        if (!parseDaypartKey(cur, c)) return malformed(c);
        auto slot = cur.number();
        if (!slot) return malformed(c);
        c.a = *slot;
        // Exactly one space after the slot number is removed and the rest is kept as it is; it may
        // be empty.
        c.text = cur.restAfterBlank();
        return c;
    }
    if (word == "partsave") return simple(Verb::PartSave);
    if (word == "partload") return simple(Verb::PartLoad);
    if (word == "syssave") return simple(Verb::SysSave);
    if (word == "sysload") return simple(Verb::SysLoad);
    if (word == "sysdefaults") return simple(Verb::SysDefaults);
    if (word == "trigger") {
        c.verb = Verb::SetTrigger;
        auto script = cur.number();
        auto lineNo = cur.number();
        if (!script || !lineNo) return malformed(c);
        c.a = *script;
        c.b = *lineNo;
        // Further leading blanks belong to the script line and are kept. A line that ends after
        // the number gives an empty text.
        c.text = cur.restAfterBlank();
        return c;
    }
    if (word == "trigsave") return simple(Verb::TrigSave);
    if (word == "trigload") return simple(Verb::TrigLoad);
    if (word == "passwd") {
        c.verb = Verb::Passwd;
        while (!cur.atEnd()) c.texts.emplace_back(cur.word());
        // Exactly three words are needed. They are split at blanks, so unlike in the login
        // commands a password here cannot contain one.
        return c.texts.size() == 3 ? c : malformed(c);
    }
    c.verb = Verb::Unknown;
    return c;
}

} // namespace tarvo::sim
