#pragma once
// Everything the unit remembers: parameter tables, presets, the daypart
// schedule, trigger scripts, the memory card, the clock, its identity and its
// passwords; and the rules by which commands change them.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::sim {

inline constexpr int kNameField = 25;   // preset names and algorithms: 24 characters and a zero
inline constexpr int kScriptSlots = 20; // start scripts, and as many end scripts
inline constexpr int kTriggerCount = 8;
inline constexpr int kTriggerLines = 20;
inline constexpr int kTriggerLineField = 85;
inline constexpr int kMaxDayparts = 40;
inline constexpr int kMaxPresets = 64;

struct Preset {
    std::string name;
    std::string algorithm;
    bool user = false;
    std::map<int, int> values; // processing parameter index -> unit value
};

struct Daypart {
    int day = 0;   // 0 Sunday .. 6 Saturday, 7 Monday to Friday, 8 weekend, 9 every day
    int start = 0; // seconds of the day
    int end = 0;
    std::string preset;
    int flags = 0; // bit 0 switch preset, bit 1 run start scripts, bit 2 run end scripts
    std::array<std::string, kScriptSlots> startScripts{};
    std::array<std::string, kScriptSlots> endScripts{};
};

// [trigger][0 HIGH, 1 LOW][line]
using TriggerScripts = std::array<std::array<std::array<std::string, kTriggerLines>, 2>, kTriggerCount>;

struct Account {
    int level = 2;
    std::string flags = "110100"; // six page permissions, for levels 1 and 2
    std::string salt;
    std::string digest; // sha256 of salt + password
};

struct MemoryCard {
    bool present = true;
    std::optional<std::vector<Daypart>> schedule;
    std::optional<std::vector<int>> system; // the whole system table
    std::optional<TriggerScripts> triggers;
};

struct UnitIdentity {
    std::string style = "FM7.5";                                         // the start of the version text
    std::array<std::uint8_t, 8> versionBytes = {2, 1, 0, 0, 4, 2, 6, 0}; // BIOS, -, loadset, release
    std::uint8_t releasePatch = 19;
    std::vector<std::string> algorithms; // on the card; empty: the style's own
};

enum class PresetCheck {
    Ok,
    NoSuchPreset,
    AlgorithmMissing,
    NeedsConfirmation,
    NotUserOrCurrent,
    NameConflict,
    NameInUse,
    FactoryProtected,
    BadName,
    Full
};
enum class DaypartCheck { Ok, BadPreset, BadTime, Overlap, Full, NotFound, BadSlot };
enum class CardCheck { Ok, NoCard, NoFile };
enum class PasswordCheck { Ok, OldWrong, NewMismatch };

struct ParamChange {
    int table, index, value;
};

class UnitState {
public:
    // Defined out of line, so that it is not a constant expression: clang 14
    // crashes now and then when it tries to evaluate one of this size.
    UnitState();
    // A unit fresh from the factory for the given identity.
    static UnitState factory(const UnitIdentity& identity);

    // --- parameters
    int value(int table, int index) const;
    // Stores a value (clamped to what the parameter's control can show). Returns
    // whether it changed; a change of a preset parameter marks the preset modified.
    bool setValue(int table, int index, int value);
    const std::vector<int>& table(int t) const { return tables_[t]; }
    std::vector<int>& mutableTable(int t) { return tables_[t]; }

    // --- presets (numbered from 1; factory presets come first)
    const std::vector<Preset>& presets() const { return presets_; }
    std::vector<Preset>& mutablePresets() { return presets_; }
    int currentPreset() const { return current_; }
    void setCurrentPreset(int n) { current_ = n; }
    bool modified() const { return modified_; }
    void setModified(bool m) { modified_ = m; }
    const Preset* preset(int n) const;
    int findPreset(const std::string& name) const;
    bool algorithmInstalled(const std::string& algorithm) const;

    PresetCheck checkSelect(int n) const;                          // NeedsConfirmation while modified
    std::vector<ParamChange> applyPreset(int n);                   // loads its values; not modified afterwards
    PresetCheck save();                                            // into the current preset
    PresetCheck saveAs(const std::string& name);                   // a new user preset, which goes on air
    PresetCheck checkRename(int n, const std::string& name) const; // NameConflict: another user preset has it
    PresetCheck rename(int n, const std::string& name);            // overwrites a user preset of that name
    PresetCheck checkDelete(int n) const;
    PresetCheck deletePreset(int n);

    // --- schedule
    const std::vector<Daypart>& dayparts() const { return dayparts_; }
    std::vector<Daypart>& mutableDayparts() { return dayparts_; }
    // The daypart that the new one would overlap, or -1.
    int overlapping(const Daypart& candidate) const;
    DaypartCheck addDaypart(int day, int start, int end, int presetNumber, int flags, int* overlapIndex = nullptr);
    DaypartCheck removeDaypart(int number, int count); // number from 1
    DaypartCheck setDaypartScript(int day, int start, int end, int slot, const std::string& script);

    // --- triggers; script 1..8 LOW of trigger script-1, 9..16 HIGH of trigger script-9; line 1..20
    const TriggerScripts& triggers() const { return triggers_; }
    TriggerScripts& mutableTriggers() { return triggers_; }
    bool setTriggerLine(int script, int line, const std::string& text, int* trigger = nullptr,
                        int* lineIndex = nullptr);

    // --- memory card
    MemoryCard& card() { return card_; }
    const MemoryCard& card() const { return card_; }
    CardCheck saveSchedule();
    CardCheck loadSchedule();
    CardCheck saveSystem();
    CardCheck checkLoadSystem() const;
    std::vector<ParamChange> loadSystem();
    std::vector<ParamChange> systemDefaults();
    CardCheck saveTriggers();
    CardCheck loadTriggers();

    // --- clock: the host's local time plus an offset the unit's users set
    std::int64_t clockOffset() const { return clockOffset_; }
    void setClockOffset(std::int64_t s) { clockOffset_ = s; }
    // Seconds since 1970 in the unit's local time, given the host's local time in the same form.
    std::int64_t unitTime(std::int64_t hostLocal) const { return hostLocal + clockOffset_; }
    bool setTimeOfDay(std::int64_t hostLocal, int hour, int minute, int second);
    bool setDate(std::int64_t hostLocal, int year, int month, int day);

    // --- identity and passwords
    const UnitIdentity& identity() const { return identity_; }
    UnitIdentity& mutableIdentity() { return identity_; }
    std::vector<Account>& accounts() { return accounts_; }
    const std::vector<Account>& accounts() const { return accounts_; }
    void addAccount(const std::string& password, int level, const std::string& flags);
    // The index of the account whose password this is, or -1.
    int login(const std::string& password) const;
    PasswordCheck changePassword(int account, const std::string& oldPassword, const std::string& newPassword,
                                 const std::string& repeated);

private:
    std::array<std::vector<int>, 3> tables_;
    std::vector<Preset> presets_;
    int current_ = 1;
    bool modified_ = false;
    std::vector<Daypart> dayparts_;
    TriggerScripts triggers_{};
    MemoryCard card_;
    std::int64_t clockOffset_ = 0;
    UnitIdentity identity_;
    std::vector<Account> accounts_;
};

// Whether two day codes share a day of the week.
bool daysCollide(int a, int b);
// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int* year, int* month, int* day);
std::string makeSalt();

} // namespace tarvo::sim
