/*
 * Writes time-stamped event lines to a file or to standard error. The open calls set out_, without
 * which write does nothing, and ownsFile_ records whether out_ must be closed here, so standard
 * error is left open.
 */
#include "app/support_log.h"

#include <QDateTime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tarvo {
namespace {

constexpr mode_t kLogFileMode = 0600;
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss.zzz";

} // namespace

SupportLog::~SupportLog() {
    if (ownsFile_) std::fclose(out_);
}

bool SupportLog::openFile(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, kLogFileMode);
    if (fd < 0) return false;
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        ::close(fd);
        return false;
    }
    // The old file is closed only once the new one is open, so a failed call leaves the current
    // destination in use.
    if (ownsFile_) std::fclose(out_);
    out_ = file;
    ownsFile_ = true;
    where_ = path;
    return true;
}

void SupportLog::openStandardError() {
    if (ownsFile_) std::fclose(out_);
    out_ = stderr;
    ownsFile_ = false;
    where_ = QStringLiteral("standard error");
}

void SupportLog::write(std::string_view event) {
    if (!out_) return;
    // One event, one line: a name with a line end in it cannot start another.
    std::string line(event);
    // The unsigned cast spares bytes from 0x80 up: 0xE9 in a signed char is negative and would
    // count as below 0x20.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    event = line;
    const QByteArray time = QDateTime::currentDateTime().toString(kTimeFormat).toUtf8();
    std::fprintf(out_, "%s %.*s\n", time.constData(), static_cast<int>(event.size()), event.data());
    std::fflush(out_);
}

} // namespace tarvo
