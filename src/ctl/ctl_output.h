#pragma once
#include <QJsonObject>
#include <string>

#include "ctl/ctl_failure.h"

namespace tarvo::ctl {

// Where a command's results go: lines of text, or with --json one JSON
// object a result on standard output. The program's own messages go to
// standard error either way. Texts are UTF-8.
class CtlOutput {
public:
    explicit CtlOutput(bool json) : json_(json) {}
    bool json() const { return json_; }

    // A line of text (ignored with --json).
    void line(const std::string& text) const;
    // One JSON object on a line of its own (ignored without --json).
    void object(const QJsonObject& object) const;
    // A note on standard error.
    void note(const std::string& text) const;
    // The failure on standard error, and with --json as {"error", "status"}
    // on standard output; returns its status.
    int fail(const CtlFailure& failure) const;

private:
    bool json_;
};

// A unit's text (Windows-1252 bytes) as a JSON string.
QString unitText(const std::string& bytes);

} // namespace tarvo::ctl
