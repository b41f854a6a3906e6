#pragma once
// The faults the simulated unit is made to show, one row each, and the
// outcome the link must give for each of them.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::fault_matrix {

// How the client reaches the unit.
enum class Via { Tcp, Cable, Modem };

// The step the fault hits. The link's clock is a fake one, moved on by
// itself, from that step on: the steps before it run on the real clock
// against a healthy unit, and the limits of the faulted step pass at once.
enum class Step { Connect, Login, Command, Idle };

// What the client does at the Command step (or, at Idle, to find out
// whether the link still lives once the fault came).
enum class Action {
    None,
    Preset,         // selectPreset
    SaveAs,         // savePresetAs
    Rename,         // renamePreset
    DaypartAdd,     // addDaypart
    CardLoad,       // loadSystem
    CardSave,       // saveSystem
    PasswordChange, // changePassword
    TriggerApply,   // setTrigger
    Value,          // getValue of a parameter whose value is compared with a healthy unit's
    Presets,        // the preset list, compared with a healthy unit's
    Clock,          // the unit's clock is known
    Dayparts,       // the schedule is known
    Triggers,       // the trigger table comes
    Warmboot,       // the unit reboots: the link is lost, a new connect works after the boot
};

// Transports a case runs on.
enum ViaMask : unsigned { kTcp = 1, kCable = 2, kModem = 4, kSerial = kCable | kModem, kAll = 7 };

struct FaultCase {
    const char* name;
    std::string fault; // the words of the document
    std::vector<std::string> unitArgs;
    Step step;
    Action action;
    // The result of the faulted step (connect, login, the action; at Idle
    // the action after the fault). A list: the first that applies to the
    // transport (TCP, cable, modem) when they differ.
    int32_t tcp, cable, modem;
    unsigned via = kAll;
    // The transports on which the link must have been declared lost
    // (silence, no carrier).
    unsigned lostOn = 0;
    // The limits run on the real clock all through: the fault is in how
    // slowly the bytes come, which a clock that jumps would hide.
    bool realClock = false;
};

const std::vector<FaultCase>& faultCases();

const char* viaName(Via via);
bool runsOn(const FaultCase& c, Via via);
bool lostOn(const FaultCase& c, Via via);
// Whether the unit sends damaged records, which the link must drop.
bool damagesRecords(const FaultCase& c);
int32_t expectedResult(const FaultCase& c, Via via);

} // namespace tarvo::fault_matrix
