#include "ctl/command_line.h"

namespace tarvo::ctl {

std::optional<std::string> CommandLine::value(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg.rfind("--", 0) != 0) {
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-' && arg[1] != '-' &&
                !(arg[1] >= '0' && arg[1] <= '9')) {
                parsed.error = "unknown option " + arg;
                return parsed;
            }
            parsed.line.words.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> inlineValue;
        if (const size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        if (name == "--password") {
            parsed.error = "a password is never taken from the command line: use --password-stdin or --password-file";
            return parsed;
        }
        if (kFlagOptions.count(name)) {
            if (inlineValue) {
                parsed.error = name + " takes no value";
                return parsed;
            }
            parsed.line.flags.insert(name);
        } else if (kValueOptions.count(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    parsed.error = name + " needs a value";
                    return parsed;
                }
                inlineValue = args[++i];
            }
            parsed.line.values[name] = *inlineValue;
        } else {
            parsed.error = "unknown option " + name;
            return parsed;
        }
    }
    return parsed;
}

} // namespace tarvo::ctl
