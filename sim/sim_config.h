#pragma once
// How the simulated unit was started: transports, identity, and the faults it
// is asked to show.
#include <string>
#include <vector>

#include "sim/unit_state.h"

namespace tarvo::sim {

struct ExtraAccount {
    std::string password;
    int level = 3;
    std::string flags = "111111";
};

struct FaultConfig {
    double dropAfterSeconds = -1;  // close the connection this long after it opened
    std::string dropOnCommand;     // close the connection when a line starts with this word
    double stallAfterSeconds = -1; // stop answering (keep the connection) this long after it opened
    std::string stallOnCommand;    // stop answering when a line starts with this word
    std::string ignoreCommand;     // lines that start with this word go unanswered and change nothing
    int badChecksumType = -1;      // records of this type go out with a wrong checksum
    int badChecksumCount = 1;      // how many of them (0: all)
    int garbageEveryMs = 0;        // a burst of stray bytes this often while logged in
    int delayMs = 0;               // every reply leaves this much later
    bool refuseLogins = false;     // every password is wrong
    int floodPerSecond = 0;        // extra meter records this many a second while logged in
    int byteEveryMs = 0;           // every byte leaves alone, this long after the one before
};

struct SimConfig {
    // TCP
    std::string bindAddress = "127.0.0.1";
    int port = 2323;
    bool allowRemote = false;
    // Serial
    std::string ptyPath;
    int baud = 9600;
    bool modem = false;
    std::string dialResult = "CONNECT"; // or "NO CARRIER", "NO DIALTONE", "BUSY", "ERROR"
    int dialDelayMs = 300;
    // Identity
    std::string password = "tarvo";
    int level = 2;
    std::string flags = "110100";
    std::vector<ExtraAccount> extraAccounts;
    UnitIdentity identity;
    bool cardPresent = true;
    bool emptyCard = false;
    // Files
    std::string logPath;
    bool logMeters = true;
    std::string statePath;
    // Behaviour
    int meterIntervalMs = 33;
    int bootSeconds = 3;
    FaultConfig faults;
};

} // namespace tarvo::sim
