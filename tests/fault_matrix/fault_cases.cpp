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

std::vector<std::string> damaged(const char* type) { return {kDamageOption, std::string(type) + ":1"}; }

} // namespace

const std::vector<FaultCase>& faultCases() {
    // clang-format off
    static const std::vector<FaultCase> cases = {
        // name, fault, unit arguments, step, action, TCP, cable, modem result, transports, lost
        {"DropDuringConnect", "closes the connection at the first \"echo\"", {"--drop-on", "echo"},
         Step::Connect, Action::None, Timeout, Timeout, Timeout},
        {"DropDuringLogin", "closes the connection at the login line", {"--drop-on", "fplogin"},
         Step::Login, Action::None, LinkLost, LinkLost, LinkLost, kTcp},
        {"DropDuringSerialLogin", "closes the connection at the login line", {"--drop-on", "login"},
         Step::Login, Action::None, Timeout, Timeout, Timeout, kSerial},
        {"DropAtReportsOn", "closes the connection at \"meterinfo\"", {"--drop-on", "meterinfo"},
         Step::Login, Action::None, LinkLost, LinkLost, LinkLost, kTcp},
        {"DropDuringPreset", "closes the connection at \"preset\"", {"--drop-on", "preset"},
         Step::Command, Action::Preset, Timeout, Timeout, Refused, kAll, kModem},
        {"DropDuringSaveAs", "closes the connection at \"saveas\"", {"--drop-on", "saveas"},
         Step::Command, Action::SaveAs, Refused, Timeout, Refused, kAll, kModem},
        {"DropDuringRename", "closes the connection at \"rename\"", {"--drop-on", "rename"},
         Step::Command, Action::Rename, Timeout, Timeout, Refused, kAll, kModem},
        {"DropDuringDaypartAdd", "closes the connection at \"partadd\"", {"--drop-on", "partadd"},
         Step::Command, Action::DaypartAdd, Timeout, Timeout, Refused, kAll, kModem},
        {"DropDuringCardLoad", "closes the connection at \"sysload\"", {"--drop-on", "sysload"},
         Step::Command, Action::CardLoad, Timeout, Timeout, Refused, kAll, kModem},
        {"DropDuringCardSave", "closes the connection at \"syssave\"", {"--drop-on", "syssave"},
         Step::Command, Action::CardSave, Timeout, Timeout, Refused, kAll, kModem},
        {"DropDuringPasswordChange", "closes the connection at \"passwd\"", {"--drop-on", "passwd"},
         Step::Command, Action::PasswordChange, Timeout, Timeout, Refused, kAll, kModem},
        {"DropDuringTriggerApply", "closes the connection at \"trigger\"", {"--drop-on", "trigger "},
         Step::Command, Action::TriggerApply, Ok, Ok, Ok},
        {"DropWhileIdle", "closes the connection 4 s after it opened", {"--drop-after", "4"},
         Step::Idle, Action::Value, Refused, Refused, Refused, kAll, kAll},
        {"StallDuringReply", "stops answering at \"preset\"", {"--stall-on", "preset"},
         Step::Command, Action::Preset, Timeout, Timeout, Timeout},
        {"StallWhileIdle", "stops answering 4 s after the connection opened", {"--stall-after", "4"},
         Step::Idle, Action::Value, Refused, Refused, Refused, kAll, kAll},
        {"DamagedPresetRecord", "damages the first preset report", damaged(kPresetType),
         Step::Command, Action::Presets, Ok, Ok, Ok},
        {"DamagedValueRecord", "damages the first value report", damaged(kValueType),
         Step::Command, Action::Value, Ok, Ok, Ok},
        {"DamagedVersionRecord", "damages the first version report", damaged(kVersionType),
         Step::Login, Action::None, Ok, Ok, Ok},
        {"DamagedDaypartRecord", "damages the first schedule report", damaged(kDaypartType),
         Step::Command, Action::Dayparts, Ok, Ok, Ok},
        {"DamagedClockRecord", "damages the first clock report", damaged(kClockType),
         Step::Command, Action::Clock, Ok, Ok, Ok},
        {"DamagedTriggerRecord", "damages the first trigger report", damaged(kTriggerType),
         Step::Command, Action::Triggers, Ok, Ok, Ok},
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
