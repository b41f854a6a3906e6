/*
 * Starts the tarvo-ctl program as a child process, feeds its standard input and collects its exit
 * status and both output streams. One way is a single blocking call that returns when the child
 * has ended; the other keeps the child running, so that a test can wait for output and then end it
 * with a signal. Both need the Qt application object, so each makes sure of it before starting
 * anything. The status in the result stays -1 unless the child ended by itself within the time
 * allowed.
 */
#include "ctl/support/ctl_run.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>

namespace tarvo::testing {
namespace {

QStringList toArgs(const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    return list;
}

} // namespace

const char* ctlPath() { return TARVO_CTL_PATH; }

// QCoreApplication keeps references to argc and argv, so these are static and outlive the call.
// The static pointer is set up once, which makes repeated calls harmless, and an application that
// already exists is used as it is.
void ctlCoreApp() {
    static int argc = 1;
    static char name[] = "ctl_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

CtlRun runCtl(const std::vector<std::string>& args, const std::string& input, const std::string& folder, int timeoutMs,
              const CtlEnvironment& env) {
    ctlCoreApp();
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    process.setProcessEnvironment(environment);
    if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder));
    process.start(QString::fromLatin1(ctlPath()), toArgs(args));
    CtlRun run;
    if (!process.waitForStarted(10000)) return run;
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Closing the channel gives the child an end of file, so a read to the end of its input does
    // not wait forever.
    process.closeWriteChannel();
    // On a timeout the child is killed and waited for, and the result goes back with status -1 and
    // no output at all.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    // After a crash the exit code means nothing, so the -1 is kept; the output is still returned.
    if (process.exitStatus() == QProcess::NormalExit) run.status = process.exitCode();
    return run;
}

CtlRun runCtlOn(const std::string& target, const std::string& password, std::vector<std::string> args) {
    // The options go in front of the command: {"get", "433"} becomes --target, the target,
    // --password-stdin, get, 433.
    args.insert(args.begin(), {"--target", target, "--password-stdin"});
    return runCtl(args, password + "\n");
}

CtlProcess::CtlProcess(const std::vector<std::string>& args, const std::string& input) {
    ctlCoreApp();
    process_.start(QString::fromLatin1(ctlPath()), toArgs(args));
    process_.waitForStarted(10000);
    process_.write(input.data(), static_cast<qint64>(input.size()));
    process_.closeWriteChannel();
}

// A test that leaves early on a failed assertion does not get to stop, so a child still running is
// ended here.
CtlProcess::~CtlProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// The search covers all output collected so far, because a text may arrive split over two reads.
// Each wait is at most 100 ms, so the time limit and the end of the child are noticed soon.
bool CtlProcess::waitForOutput(const std::string& text, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (out_.find(text) == std::string::npos) {
        if (timer.elapsed() > ms || process_.state() == QProcess::NotRunning) break;
        process_.waitForReadyRead(100);
        out_ += process_.readAllStandardOutput().toStdString();
    }
    return out_.find(text) != std::string::npos;
}

CtlRun CtlProcess::stop(int signal, int timeoutMs) {
    CtlRun run;
    // The state is checked first because the process id is 0 once the child has ended, and kill
    // with 0 would signal the test's own process group.
    if (process_.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(process_.processId()), signal);
    if (!process_.waitForFinished(timeoutMs)) return run;
    // What waitForOutput has read is already in out_, so the remainder is appended and the result
    // holds the output from the start.
    out_ += process_.readAllStandardOutput().toStdString();
    run.out = out_;
    run.err = process_.readAllStandardError().toStdString();
    if (process_.exitStatus() == QProcess::NormalExit) run.status = process_.exitCode();
    return run;
}

} // namespace tarvo::testing
