#pragma once
// The command lines the unit understands, parsed into one record each.
// Words are matched exactly (lower case); numbers are decimal; texts in double
// quotes may hold blanks; script texts are the rest of the line.
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::sim {

enum class Verb {
    Empty,        // a blank line
    Unknown,      // a word the unit does not know
    Malformed,    // a known word with arguments that do not fit its format
    Echo,         // "echo"
    EchoOn,       // "echo on"
    EchoOff,      // "echo off"
    FpLogin,      // "fplogin <password>"        text
    Login,        // "login <password>"          text
    Logout,       // "logout"
    EndSession,   // "end_session"
    WarmBoot,     // "warmboot"
    SetPara,      // "para|syspara|dpara <index> <value>"  table, a = index, b = value as sent
    ParaInfoCell, // "parainfo on <table> <index>"          table, a = index
    Switch,       // "<report>info on|off"                  text = report word, on
    VersionInfo,  // "versioninfo"
    SetTime,      // "time <h> <m> <s>"                     a, b, c
    SetDate,      // "date <month> <day> <year>"            a, b, c
    SelectPreset, // "preset <n>"                           a
    RenamePreset, // "rename <n> \"name\""                  a, text
    DeletePreset, // "delete <n>"                           a
    SavePreset,   // "save"
    SaveAs,       // "saveas \"name\""                      text
    PartAdd,      // "partadd \"Day h:mm:ss\" \"h:mm:ss\" <preset> <flags>"  day, start, end, a, b
    PartRemove,   // "partremove <n> [count]"              a, b (1 when absent)
    PartMod,      // "partmod \"Day h:mm:ss\" \"h:mm:ss\" <slot> [script]"  day, start, end, a, text
    PartSave,     // "partsave"
    PartLoad,     // "partload"
    SysSave,      // "syssave"
    SysLoad,      // "sysload"
    SysDefaults,  // "sysdefaults"
    SetTrigger,   // "trigger <script 1..16> <line 1..20> [text]"  a, b, text
    TrigSave,     // "trigsave"
    TrigLoad,     // "trigload"
    Passwd,       // "passwd <old> <new> <new again>"      texts
};

struct UnitCommand {
    Verb verb = Verb::Empty;
    std::string word; // the first word as received
    int table = 0;    // 0 para, 1 syspara, 2 dpara
    long a = 0, b = 0, c = 0;
    bool on = false;
    int day = 0;            // day code 0..9
    int start = 0, end = 0; // seconds of the day
    std::string text;
    std::vector<std::string> texts;
};

UnitCommand parseCommandLine(std::string_view line);

// Day names as the client writes them in daypart commands, by day code.
const char* dayName(int day);
// "Sun".."All" to 0..9, -1 for anything else (case-insensitive).
int dayCode(std::string_view name);
// "h:mm:ss" (hour 0..23, minute and second 0..59) to seconds of the day; -1 when malformed.
int parseTimeOfDay(std::string_view text);

} // namespace tarvo::sim
