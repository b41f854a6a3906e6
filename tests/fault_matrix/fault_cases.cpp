#include "fault_matrix/fault_cases.h"

#include <algorithm>

#include "link/result_codes.h"

namespace tarvo::fault_matrix {

namespace {

using namespace result;

// A damaged record of each type the unit checksums (meter reports carry no
// checksum: stray bytes stand for their damage).
constexpr const char* kPresetType = "2";
constexpr const char* kValueType = "3";
constexpr const char* kVersionType = "4";
constexpr const char* kDaypartType = "6";
constexpr const char* kClockType = "7";
constexpr const char* kTriggerType = "9";

constexpr const char* kDamageOption = "--bad-checksum";
constexpr const char* kDropOption = "--drop-on";

// A unit that damages the first record of a type (the document calls the
// record what).
FaultCase damaged(const char* name, const char* type, const std::string& what, Step step, Action action) {
    return {.name = name,
            .fault = "damages the first " + what + " report",
            .unitArgs = {kDamageOption, std::string(type) + ":1"},
            .step = step,
            .action = action,
            .tcp = Ok,
            .cable = Ok,
            .modem = Ok};
}

// A unit that closes the connection when a line starts with word, during a
// command; a modem's carrier goes with it, which the link sees as lost.
FaultCase dropOn(const char* name, const std::string& word, Action action, int32_t tcp, int32_t cable, int32_t modem,
                 unsigned lost = kModem) {
    return {.name = name,
            .fault = "closes the connection at \"" + word + "\"",
            .unitArgs = {kDropOption, word},
            .step = Step::Command,
            .action = action,
            .tcp = tcp,
            .cable = cable,
            .modem = modem,
            .lostOn = lost};
}

} // namespace

const std::vector<FaultCase>& faultCases() {
    // clang-format off
    static const std::vector<FaultCase> cases = {
        // name, fault, unit arguments, step, action, TCP, cable, modem result, transports, lost
        {"DropDuringConnect", "closes the connection at the first \"echo\"", {kDropOption, "echo"},
         Step::Connect, Action::None, Timeout, Timeout, Timeout},
        {"DropDuringLogin", "closes the connection at the login line", {kDropOption, "fplogin"},
         Step::Login, Action::None, LinkLost, LinkLost, LinkLost, kTcp},
        {"DropDuringSerialLogin", "closes the connection at the login line", {kDropOption, "login"},
         Step::Login, Action::None, Timeout, Timeout, Timeout, kSerial},
        {"DropAtReportsOn", "closes the connection at \"meterinfo\"", {kDropOption, "meterinfo"},
         Step::Login, Action::None, LinkLost, LinkLost, LinkLost, kTcp},
        dropOn("DropDuringPreset", "preset", Action::Preset, Timeout, Timeout, Refused),
        dropOn("DropDuringSaveAs", "saveas", Action::SaveAs, Refused, Timeout, Refused),
        dropOn("DropDuringRename", "rename", Action::Rename, Timeout, Timeout, Refused),
        dropOn("DropDuringDaypartAdd", "partadd", Action::DaypartAdd, Timeout, Timeout, Refused),
        dropOn("DropDuringCardLoad", "sysload", Action::CardLoad, Timeout, Timeout, Refused),
        dropOn("DropDuringCardSave", "syssave", Action::CardSave, Timeout, Timeout, Refused),
        dropOn("DropDuringPasswordChange", "passwd", Action::PasswordChange, Timeout, Timeout, Refused),
        // The trigger line waits for no answer: the link has not seen the drop yet.
        dropOn("DropDuringTriggerApply", "trigger", Action::TriggerApply, Ok, Ok, Ok, 0),
        {"DropWhileIdle", "closes the connection 4 s after it opened", {"--drop-after", "4"},
         Step::Idle, Action::Value, Refused, Refused, Refused, kAll, kAll},
        {"StallDuringReply", "stops answering at \"preset\"", {"--stall-on", "preset"},
         Step::Command, Action::Preset, Timeout, Timeout, Timeout},
        {"StallWhileIdle", "stops answering 4 s after the connection opened", {"--stall-after", "4"},
         Step::Idle, Action::Value, Refused, Refused, Refused, kAll, kAll},
        damaged("DamagedPresetRecord", kPresetType, "preset", Step::Command, Action::Presets),
        damaged("DamagedValueRecord", kValueType, "value", Step::Command, Action::Value),
        damaged("DamagedVersionRecord", kVersionType, "version", Step::Login, Action::None),
        damaged("DamagedDaypartRecord", kDaypartType, "schedule", Step::Command, Action::Dayparts),
        damaged("DamagedClockRecord", kClockType, "clock", Step::Command, Action::Clock),
        damaged("DamagedTriggerRecord", kTriggerType, "trigger", Step::Command, Action::Triggers),
        {"Garbage", "sends 16 stray bytes and a line end every 50 ms", {"--garbage-ms", "50"},
         Step::Command, Action::Value, Ok, Ok, Ok},
        {"Flood", "sends 1,000 meter records a second", {"--flood", "1000"},
         Step::Command, Action::Value, Ok, Ok, Ok, kAll, 0, true},
        // The session comes up and ends cleanly; the reports queued at the login
        // take the slow line tens of seconds, so nothing further is asked.
        {"ByteEvery10ms", "sends one byte every 10 ms", {"--byte-every-ms", "10"},
         Step::Command, Action::None, Ok, Ok, Ok, kAll, 0, true},
        {"Busy", "serves another user (TCP) or the line is busy (modem)", {},
         Step::Connect, Action::None, UnitBusy, UnitBusy, LineBusy, kTcp | kModem},
        {"WrongPassword", "refuses every password", {"--refuse-logins"},
         Step::Login, Action::None, WrongPassword, WrongPassword, WrongPassword},
        {"UnsupportedStyle", "names the style XX9.9", {"--style", "XX9.9"},
         Step::Login, Action::None, UnsupportedStyle, UnsupportedStyle, UnsupportedStyle},
        {"Warmboot", "is rebooted with \"warmboot\"", {"--boot-seconds", "1"},
         Step::Command, Action::Warmboot, Refused, Ok, Ok},
    };
    // clang-format on
    return cases;
}

const char* viaName(Via via) {
    switch (via) {
    case Via::Tcp: return "TCP";
    case Via::Cable: return "cable";
    case Via::Modem: return "modem";
    }
    return "?";
}

namespace {

unsigned bitOf(Via via) { return via == Via::Tcp ? kTcp : via == Via::Cable ? kCable : kModem; }

} // namespace

bool runsOn(const FaultCase& c, Via via) { return (c.via & bitOf(via)) != 0; }

bool lostOn(const FaultCase& c, Via via) { return (c.lostOn & bitOf(via)) != 0; }

bool damagesRecords(const FaultCase& c) {
    return std::find(c.unitArgs.begin(), c.unitArgs.end(), kDamageOption) != c.unitArgs.end();
}

int32_t expectedResult(const FaultCase& c, Via via) {
    return via == Via::Tcp ? c.tcp : via == Via::Cable ? c.cable : c.modem;
}

} // namespace tarvo::fault_matrix
