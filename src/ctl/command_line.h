#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvo::ctl {

// One call's command line: the command words with their arguments in order,
// the options that take a value and the flags. Options may stand anywhere.
struct CommandLine {
    std::vector<std::string> words;
    std::map<std::string, std::string> values;
    std::set<std::string> flags;

    bool has(const std::string& flag) const { return flags.count(flag) != 0; }
    std::optional<std::string> value(const std::string& name) const;
    // The word at index, or "" past the end.
    std::string word(size_t index) const { return index < words.size() ? words[index] : std::string(); }
};

// The options that take a value ("--count N" or "--count=N") and the flags.
inline const std::set<std::string> kValueOptions = {"--connection",    "--connections", "--target",
                                                    "--password-file", "--count",       "--only"};
inline const std::set<std::string> kFlagOptions = {"--password-stdin", "--json", "--confirm", "--help",
                                                   "--all-presets"};

struct ParsedCommandLine {
    CommandLine line;
    std::string error; // empty when the line was understood
};

// Reads argv (without the program's name). "--" ends the options: every
// word after it is a command word (a preset name that starts with "-").
// A password is never taken from the command line: "--password" is refused.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

} // namespace tarvo::ctl
