#pragma once
#include <QProcess>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::testing {

// What one call of the built tarvo-ctl did.
struct CtlRun {
    int status = -1; // the exit status; -1 when it crashed or did not end in time
    std::string out;
    std::string err;
};

// Runs tarvo-ctl with args, the text on its standard input, in folder (the
// current one when empty); waits up to timeoutMs.
// env: variables set for it on top of the test's own environment.
using CtlEnvironment = std::vector<std::pair<std::string, std::string>>;
CtlRun runCtl(const std::vector<std::string>& args, const std::string& input = {}, const std::string& folder = {},
              int timeoutMs = 60000, const CtlEnvironment& env = {});

// The same with the password on standard input and --target of the unit.
CtlRun runCtlOn(const std::string& target, const std::string& password, std::vector<std::string> args);

// A tarvo-ctl started and left running (for watch and signals).
class CtlProcess {
public:
    CtlProcess(const std::vector<std::string>& args, const std::string& input);
    ~CtlProcess();
    qint64 pid() const { return process_.processId(); }
    QProcess& process() { return process_; }
    // Waits until its standard output holds text (within ms); whether it does.
    bool waitForOutput(const std::string& text, int ms);
    // Ends it with signal and collects the run.
    CtlRun stop(int signal, int timeoutMs = 30000);
    const std::string& out() const { return out_; }

private:
    QProcess process_;
    std::string out_;
};

const char* ctlPath();
// One QCoreApplication for the test binary.
void ctlCoreApp();

} // namespace tarvo::testing
