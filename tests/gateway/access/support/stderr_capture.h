#pragma once
#include <QByteArray>
#include <QTemporaryFile>

namespace tarvo::testing {

// Sends what the process writes to standard error into a file while it
// lives, so a test can read the lines back.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written so far.
    QByteArray text();

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace tarvo::testing
