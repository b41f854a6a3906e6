#pragma once
#include <QString>
#include <cstdio>
#include <string_view>

namespace tarvo {

// The log for support: what happened to the link (connect attempts and
// their results, lost links, reconnects), one line each with the local
// time. It never holds a password or a parameter value. Main thread.
class SupportLog {
public:
    // Off until one of the open calls.
    SupportLog() = default;
    ~SupportLog();
    SupportLog(const SupportLog&) = delete;
    SupportLog& operator=(const SupportLog&) = delete;

    // Appends to the file (made readable by its owner only when new).
    // False, with errno, when it cannot be opened; the log stays off.
    bool openFile(const QString& path);
    void openStandardError();

    bool enabled() const { return out_ != nullptr; }
    // Where the lines go, for the About box: the file's path,
    // "standard error", or empty when the log is off.
    QString where() const { return where_; }

    // "2026-12-31 18:41:15.123 <event>" and a line end, written at once.
    void write(std::string_view event);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    QString where_;
};

} // namespace tarvo
