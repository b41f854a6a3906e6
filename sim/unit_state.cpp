/*
 * Keeps the state of one audio processing unit in memory and applies the rules for changing it.
 * factory() fills the tables, presets, dayparts, triggers and card; later calls check their input
 * first and answer with a result code, a flag or the list of changed parameters. Presets tie the
 * parts together: applyPreset() copies a preset's values into the processing table, setValue()
 * marks a deviation from them, and save() or saveAs() copies the table back. Preset numbers count
 * from 1, whereas overlapping() and login() return indexes from 0. No locks are taken, so callers
 * on several threads must take turns.
 */
#include "sim/unit_state.h"

#include <algorithm>
#include <random>

#include "sim/param_catalog.h"
#include "sim/sha256.h"

namespace tarvo::sim {

namespace {

// The position fixes the preset number: "No Process" is 7 and "Rock" is 9. factory() refers to
// both by number, so a name inserted before them means changing those numbers too.
const char* const kFactoryNames[] = {"A-C",  "CHR",        "Classical", "Country", "Cranked",
                                     "Jazz", "No Process", "News/Talk", "Rock",    "Urban"};

std::string styleAlgorithm(const std::string& style, const char* bands) {
    // rfind with position 0 tests only the start of the text. "FM7.5" with "5band" gives
    // "fm_5band"; a style that does not begin with a capital "AM" counts as FM.
    const std::string prefix = style.rfind("AM", 0) == 0 ? "am_" : "fm_";
    return prefix + bands;
}

// A preset's character: how hard it drives and how fast it reacts.
std::map<int, int> presetValues(int seed, int drive) {
    std::map<int, int> values;
    int k = 0;
    for (const ParamInfo& p : paramCatalog()) {
        if (!p.inPreset) continue;
        // Depends only on seed and k, so each run builds the same presets. The result lies in
        // -2..2: seed 1 gives 7 % 5 - 2 = 0 for the first parameter and 20 % 5 - 2 = -2 for the
        // second.
        const int wobble = ((seed * 7 + k * 13) % 5) - 2;
        int position = p.defaultPosition + wobble;
        // Controls with few positions are left out of the drive. With maxPosition 24 a drive of 4
        // adds 4; with 14 a drive of -3 adds -42 / 24 = -1, as the division drops the fraction.
        if (p.maxPosition >= 14) position += drive * p.maxPosition / 24;
        values[p.index] = p.valueAt(std::clamp(position, 0, p.maxPosition));
        ++k;
    }
    return values;
}

} // namespace

// Codes 7 and 8 have no day in common, so a weekday and a weekend daypart may share the same
// hours. Code 7 against 3 collides, 7 against 6 does not.
bool daysCollide(int a, int b) {
    if (a == b || a == 9 || b == 9) return true;
    auto weekday = [](int d) { return d >= 1 && d <= 5; };
    auto weekend = [](int d) { return d == 0 || d == 6; };
    if ((a == 7 && weekday(b)) || (b == 7 && weekday(a))) return true;
    if ((a == 8 && weekend(b)) || (b == 8 && weekend(a))) return true;
    return false;
}

std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // therefore belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays in 0..399. An era is 400 years, or
    // 146097 days.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. For 1970-01-01 itself: era 4, yoe 369,
    // doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil(), with the same March-based years. Day 0 gives doe 135080, yoe
// 369, doy 306 and mp 10, which is January 1; the year is 369 + 1600 + 1 = 1970, since January
// counts into the next civil year.
void civilFromDays(std::int64_t z, int* year, int* month, int* day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int>(yoe + era * 400 + (m <= 2));
    *month = static_cast<int>(m);
    *day = static_cast<int>(d);
}

std::string makeSalt() {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string salt;
    // Each digit takes the low four bits of one draw, so the salt carries 64 bits in 16
    // characters.
    for (int i = 0; i < 16; ++i) salt += hex[rd() & 15];
    return salt;
}

// Leaves the tables and the preset list empty: value() then returns 0 and preset() returns nullptr
// for whatever is asked.
UnitState::UnitState() = default;

UnitState UnitState::factory(const UnitIdentity& identity) {
    UnitState s;
    s.identity_ = identity;
    // The tables must have their size before the defaults go in, because the next line indexes
    // them unchecked.
    for (int t = 0; t < 3; ++t) s.tables_[t].assign(kTableSizes[t], 0);
    for (const ParamInfo& p : paramCatalog()) s.tables_[p.table][p.index] = p.valueAt(p.defaultPosition);

    const std::string fiveBand = styleAlgorithm(identity.style, "5band");
    // Only an empty list is filled in. "Legacy 3band" then names an algorithm that is not in the
    // list, and checkSelect() answers AlgorithmMissing for it.
    if (s.identity_.algorithms.empty()) s.identity_.algorithms = {fiveBand};
    int seed = 0;
    for (const char* name : kFactoryNames) {
        const std::string n = name;
        const int drive = n == "Cranked" ? 4 : n == "No Process" ? -6 : n == "Classical" ? -3 : n == "CHR" ? 2 : 0;
        s.presets_.push_back(Preset{n, fiveBand, false, presetValues(++seed, drive)});
    }
    s.presets_.push_back(Preset{"Morning Drive", fiveBand, true, presetValues(++seed, 1)});
    s.presets_.push_back(Preset{"Late Night", fiveBand, true, presetValues(++seed, -1)});
    s.presets_.push_back(
        Preset{"Legacy 3band", styleAlgorithm(identity.style, "3band"), true, presetValues(++seed, 0)});
    // Needs the presets above to be in place. It overwrites the processing defaults and leaves the
    // unit unmodified.
    s.applyPreset(9); // "Rock" on air

    auto dp = [&](int day, int startH, int endH, const char* preset, int flags) {
        Daypart d;
        d.day = day;
        d.start = startH * 3600;
        d.end = endH * 3600;
        d.preset = preset;
        d.flags = flags;
        return d;
    };
    s.dayparts_.push_back(dp(7, 6, 10, "Morning Drive", 1));
    s.dayparts_.push_back(dp(7, 10, 15, "Rock", 1));
    s.dayparts_.push_back(dp(8, 8, 12, "Jazz", 1));
    s.dayparts_[0].startScripts[0] = "syspara 36 0"; // wide-band AGC engaged
    // The script text alone does not enable it; bit 1 does. The flags become 1 | 2 = 3.
    s.dayparts_[0].flags |= 2;

    s.triggers_[0][0][0] = "preset 7";
    s.triggers_[0][1][0] = "preset 9";

    // Copies taken last, so the card starts out equal to the unit and loadSystem() at this point
    // reports no changes.
    s.card_.schedule = s.dayparts_;
    s.card_.system = s.tables_[kSystemTable];
    s.card_.triggers = s.triggers_;
    return s;
}

// --- parameters

int UnitState::value(int table, int index) const {
    if (table < 0 || table > 2 || index < 0 || index >= static_cast<int>(tables_[table].size())) return 0;
    return tables_[table][index];
}

bool UnitState::setValue(int table, int index, int value) {
    if (table < 0 || table > 2 || index < 0 || index >= static_cast<int>(tables_[table].size())) return false;
    const auto info = findParam(table, index);
    // Clamped before the comparison, so pushing a control past its end stop counts as no change
    // and does not mark the preset modified. An index without a catalog entry gets the general
    // range 0..kMaxReportedValue.
    value =
        info ? std::clamp(value, info->lowestValue(), info->highestValue()) : std::clamp(value, 0, kMaxReportedValue);
    if (tables_[table][index] == value) return false;
    tables_[table][index] = value;
    if (info && info->inPreset) modified_ = true;
    return true;
}

// --- presets

const Preset* UnitState::preset(int n) const {
    return n >= 1 && n <= static_cast<int>(presets_.size()) ? &presets_[n - 1] : nullptr;
}

// Returns the number from 1, or 0 for no match, so the result can be tested as a condition. The
// comparison is exact, including case.
int UnitState::findPreset(const std::string& name) const {
    for (std::size_t i = 0; i < presets_.size(); ++i)
        if (presets_[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

bool UnitState::algorithmInstalled(const std::string& algorithm) const {
    return std::find(identity_.algorithms.begin(), identity_.algorithms.end(), algorithm) != identity_.algorithms.end();
}

// The unsaved-changes test comes last, so confirmation is asked for only when the selection could
// otherwise go ahead.
PresetCheck UnitState::checkSelect(int n) const {
    const Preset* p = preset(n);
    if (!p) return PresetCheck::NoSuchPreset;
    if (!algorithmInstalled(p->algorithm)) return PresetCheck::AlgorithmMissing;
    if (modified_) return PresetCheck::NeedsConfirmation;
    return PresetCheck::Ok;
}

// Does not repeat the tests of checkSelect(): unsaved changes are overwritten and the algorithm is
// not looked at. An unknown number leaves everything as it was. The result lists only values that
// really differ.
std::vector<ParamChange> UnitState::applyPreset(int n) {
    std::vector<ParamChange> changes;
    const Preset* p = preset(n);
    if (!p) return changes;
    for (const auto& [index, v] : p->values) {
        if (index < 0 || index >= static_cast<int>(tables_[kProcessingTable].size())) continue;
        if (tables_[kProcessingTable][index] != v) {
            tables_[kProcessingTable][index] = v;
            changes.push_back({kProcessingTable, index, v});
        }
    }
    current_ = n;
    modified_ = false;
    return changes;
}

namespace {
bool validName(const std::string& name) {
    // kNameField counts the closing zero, so 24 bytes are the longest name.
    if (name.empty() || name.size() >= kNameField) return false;
    if (name.find_first_not_of(' ') == std::string::npos) return false;
    // Without the cast, characters above 127 would be negative where char is signed, and accented
    // letters would be refused as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32 || c == '"') return false;
    return true;
}
} // namespace

PresetCheck UnitState::save() {
    Preset* p = current_ >= 1 && current_ <= static_cast<int>(presets_.size()) ? &presets_[current_ - 1] : nullptr;
    if (!p) return PresetCheck::NoSuchPreset;
    if (!p->user) return PresetCheck::FactoryProtected;
    // Refreshes only the parameters the preset already lists; it adds none.
    for (auto& [index, v] : p->values) v = tables_[kProcessingTable][index];
    modified_ = false;
    return PresetCheck::Ok;
}

// The name must be new among factory and user presets alike. After factory() there are 13 presets,
// so the first one saved becomes number 14 and the current one.
PresetCheck UnitState::saveAs(const std::string& name) {
    if (!validName(name)) return PresetCheck::BadName;
    if (findPreset(name)) return PresetCheck::NameInUse;
    if (static_cast<int>(presets_.size()) >= kMaxPresets) return PresetCheck::Full;
    Preset p;
    p.name = name;
    p.user = true;
    const Preset* cur = preset(current_);
    // Copied before push_back, which may move the presets and leave cur dangling.
    p.algorithm = cur ? cur->algorithm : identity_.algorithms.front();
    for (const ParamInfo& info : paramCatalog())
        if (info.inPreset) p.values[info.index] = tables_[kProcessingTable][info.index];
    presets_.push_back(p);
    current_ = static_cast<int>(presets_.size());
    modified_ = false;
    return PresetCheck::Ok;
}

// NameConflict comes back for a factory preset of that name as well; whether it may be overwritten
// is decided in rename(). Giving a preset its own name again is Ok.
PresetCheck UnitState::checkRename(int n, const std::string& name) const {
    const Preset* p = preset(n);
    if (!p) return PresetCheck::NoSuchPreset;
    if (!p->user || n == current_) return PresetCheck::NotUserOrCurrent;
    if (!validName(name)) return PresetCheck::BadName;
    const int other = findPreset(name);
    if (other && other != n) return PresetCheck::NameConflict;
    return PresetCheck::Ok;
}

PresetCheck UnitState::rename(int n, const std::string& name) {
    const PresetCheck check = checkRename(n, name);
    if (check != PresetCheck::Ok && check != PresetCheck::NameConflict) return check;
    const int other = findPreset(name);
    if (other && other != n) {
        // Writing over: the preset of that name must itself be a user preset not on air.
        if (!presets_[other - 1].user || other == current_) return PresetCheck::NotUserOrCurrent;
        presets_.erase(presets_.begin() + (other - 1));
        // Erasing moves later presets down by one, so both numbers must follow. With 13 current,
        // renaming 12 to the name of 11 erases 11, makes 12 current and stores the name in number
        // 11.
        if (other < current_) --current_;
        if (other < n) --n;
    }
    presets_[n - 1].name = name;
    return PresetCheck::Ok;
}

PresetCheck UnitState::checkDelete(int n) const {
    const Preset* p = preset(n);
    if (!p) return PresetCheck::NoSuchPreset;
    if (!p->user || n == current_) return PresetCheck::NotUserOrCurrent;
    return PresetCheck::Ok;
}

PresetCheck UnitState::deletePreset(int n) {
    const PresetCheck check = checkDelete(n);
    if (check != PresetCheck::Ok) return check;
    presets_.erase(presets_.begin() + (n - 1));
    // The current preset itself cannot be the one erased, as checkDelete() refuses it; only its
    // number may shift.
    if (n < current_) --current_;
    return PresetCheck::Ok;
}

// --- schedule

int UnitState::overlapping(const Daypart& d) const {
    for (std::size_t i = 0; i < dayparts_.size(); ++i) {
        const Daypart& e = dayparts_[i];
        // Strict comparisons let neighbours touch: 6:00-10:00 and 10:00-15:00 do not overlap. The
        // first match in list order is returned.
        if (daysCollide(d.day, e.day) && d.start < e.end && d.end > e.start) return static_cast<int>(i);
    }
    return -1;
}

DaypartCheck UnitState::addDaypart(int day, int start, int end, int presetNumber, int flags, int* overlapIndex) {
    const Preset* p = preset(presetNumber);
    if (!p) return DaypartCheck::BadPreset;
    // A daypart cannot run past midnight, and the latest end is 86399; a night programme takes two
    // dayparts.
    if (day < 0 || day > 9 || start < 0 || end <= start || end >= 86400) return DaypartCheck::BadTime;
    Daypart d;
    d.day = day;
    d.start = start;
    d.end = end;
    // Held by name, so the renumbering after a deletion does not point the daypart at another
    // preset.
    d.preset = p->name;
    d.flags = flags & 0xFF;
    const int other = overlapping(d);
    if (other >= 0) {
        // A zero-based index, written only for Overlap; removeDaypart() expects that index plus 1.
        if (overlapIndex) *overlapIndex = other;
        return DaypartCheck::Overlap;
    }
    if (static_cast<int>(dayparts_.size()) >= kMaxDayparts) return DaypartCheck::Full;
    dayparts_.push_back(d);
    return DaypartCheck::Ok;
}

DaypartCheck UnitState::removeDaypart(int number, int count) {
    if (number < 1 || number > static_cast<int>(dayparts_.size()) || count < 1) return DaypartCheck::NotFound;
    // A count beyond the end is cut off: with 3 dayparts, number 2 and count 10 give last = 3 and
    // remove the second and third.
    const int last = std::min<int>(number - 1 + count, static_cast<int>(dayparts_.size()));
    dayparts_.erase(dayparts_.begin() + (number - 1), dayparts_.begin() + last);
    return DaypartCheck::Ok;
}

DaypartCheck UnitState::setDaypartScript(int day, int start, int end, int slot, const std::string& script) {
    if (slot < 1 || slot > 2 * kScriptSlots) return DaypartCheck::BadSlot;
    for (Daypart& d : dayparts_) {
        if (d.day != day || d.start != start || d.end != end) continue;
        std::string& target = slot <= kScriptSlots ? d.startScripts[slot - 1] : d.endScripts[slot - kScriptSlots - 1];
        target = script.substr(0, kTriggerLineField - 1);
        return DaypartCheck::Ok;
    }
    return DaypartCheck::NotFound;
}

// --- triggers

bool UnitState::setTriggerLine(int script, int line, const std::string& text, int* trigger, int* lineIndex) {
    if (script < 1 || script > 2 * kTriggerCount || line < 1 || line > kTriggerLines) return false;
    const bool high = script > kTriggerCount;
    const int t = high ? script - kTriggerCount - 1 : script - 1;
    triggers_[t][high ? 0 : 1][line - 1] = text.substr(0, kTriggerLineField - 1);
    if (trigger) *trigger = t;
    if (lineIndex) *lineIndex = line - 1;
    return true;
}

// --- card

CardCheck UnitState::saveSchedule() {
    if (!card_.present) return CardCheck::NoCard;
    card_.schedule = dayparts_;
    return CardCheck::Ok;
}

CardCheck UnitState::loadSchedule() {
    if (!card_.present) return CardCheck::NoCard;
    if (!card_.schedule) return CardCheck::NoFile;
    dayparts_ = *card_.schedule;
    return CardCheck::Ok;
}

CardCheck UnitState::saveSystem() {
    if (!card_.present) return CardCheck::NoCard;
    card_.system = tables_[kSystemTable];
    return CardCheck::Ok;
}

CardCheck UnitState::checkLoadSystem() const {
    if (!card_.present) return CardCheck::NoCard;
    if (!card_.system) return CardCheck::NoFile;
    return CardCheck::Ok;
}

// An empty result can mean no card, no saved table or no difference; checkLoadSystem() tells these
// apart. If the lengths differ, only the common part is copied.
std::vector<ParamChange> UnitState::loadSystem() {
    std::vector<ParamChange> changes;
    if (checkLoadSystem() != CardCheck::Ok) return changes;
    const std::vector<int>& saved = *card_.system;
    for (std::size_t i = 0; i < saved.size() && i < tables_[kSystemTable].size(); ++i) {
        if (tables_[kSystemTable][i] != saved[i]) {
            tables_[kSystemTable][i] = saved[i];
            changes.push_back({kSystemTable, static_cast<int>(i), saved[i]});
        }
    }
    return changes;
}

// Entries of the system table that the catalog does not describe keep their values.
std::vector<ParamChange> UnitState::systemDefaults() {
    std::vector<ParamChange> changes;
    for (const ParamInfo& p : paramCatalog()) {
        if (p.table != kSystemTable || p.index == kBaudParamIndex) continue; // the port keeps its speed
        const int v = p.valueAt(p.defaultPosition);
        if (tables_[kSystemTable][p.index] != v) {
            tables_[kSystemTable][p.index] = v;
            changes.push_back({kSystemTable, p.index, v});
        }
    }
    return changes;
}

CardCheck UnitState::saveTriggers() {
    if (!card_.present) return CardCheck::NoCard;
    card_.triggers = triggers_;
    return CardCheck::Ok;
}

CardCheck UnitState::loadTriggers() {
    if (!card_.present) return CardCheck::NoCard;
    if (!card_.triggers) return CardCheck::NoFile;
    triggers_ = *card_.triggers;
    return CardCheck::Ok;
}

// --- clock

bool UnitState::setTimeOfDay(std::int64_t hostLocal, int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    const std::int64_t now = unitTime(hostLocal);
    // Rounds down before 1970 as well: -1 gives day -1, not 0. The unit's own date is kept, which
    // may differ from the host's.
    const std::int64_t day = now >= 0 ? now / 86400 : (now - 86399) / 86400;
    clockOffset_ = day * 86400 + hour * 3600 + minute * 60 + second - hostLocal;
    return true;
}

bool UnitState::setDate(std::int64_t hostLocal, int year, int month, int day) {
    if (year < 1970 || year > 2105 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    int y, m, d;
    // The conversion there and back turns 31 April into 1 May, so the month no longer matches; 29
    // February of a common year is caught in the same way.
    civilFromDays(daysFromCivil(year, month, day), &y, &m, &d);
    if (m != month) return false; // 31 April and the like
    const std::int64_t now = unitTime(hostLocal);
    // Keeps the time of day in 0..86399 even for negative times; -1 becomes 86399.
    const std::int64_t tod = ((now % 86400) + 86400) % 86400;
    clockOffset_ = daysFromCivil(year, month, day) * 86400 + tod - hostLocal;
    return true;
}

// --- passwords

void UnitState::addAccount(const std::string& password, int level, const std::string& flags) {
    Account a;
    a.level = level;
    a.flags = flags;
    a.salt = makeSalt();
    a.digest = sha256Hex(a.salt + password);
    accounts_.push_back(a);
}

// Each account has its own salt, so the hash is computed anew per account. If two accounts share a
// password, the earlier one is returned.
int UnitState::login(const std::string& password) const {
    if (password.empty()) return -1;
    for (std::size_t i = 0; i < accounts_.size(); ++i)
        if (sha256Hex(accounts_[i].salt + password) == accounts_[i].digest) return static_cast<int>(i);
    return -1;
}

PasswordCheck UnitState::changePassword(int account, const std::string& oldPassword, const std::string& newPassword,
                                        const std::string& repeated) {
    if (account < 0 || account >= static_cast<int>(accounts_.size())) return PasswordCheck::OldWrong;
    Account& a = accounts_[account];
    // The old password is tested first, so its error wins when the new ones differ as well. An
    // unknown account number gives the same answer.
    if (sha256Hex(a.salt + oldPassword) != a.digest) return PasswordCheck::OldWrong;
    if (newPassword.empty() || newPassword != repeated) return PasswordCheck::NewMismatch;
    a.salt = makeSalt();
    a.digest = sha256Hex(a.salt + newPassword);
    return PasswordCheck::Ok;
}

} // namespace tarvo::sim
