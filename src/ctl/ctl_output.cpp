/*
 * Writes results in the form json_ selects: line and object each do nothing in the other's mode,
 * so a command calls both without a check, and fail returns its status so that callers can return
 * it directly.
 */
#include "ctl/ctl_output.h"

#include <QJsonDocument>
#include <cstdio>

#include "platform/text_codec.h"

namespace tarvo::ctl {

void CtlOutput::line(const std::string& text) const {
    if (json_) return;
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed at each line, so that a reader at a pipe gets every result as it comes.
    std::fflush(stdout);
}

void CtlOutput::object(const QJsonObject& object) const {
    if (!json_) return;
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void CtlOutput::note(const std::string& text) const { std::fprintf(stderr, "tarvo-ctl: %s\n", text.c_str()); }

int CtlOutput::fail(const CtlFailure& failure) const {
    note(failure.message);
    if (json_) object(QJsonObject{{"error", QString::fromStdString(failure.message)}, {"status", failure.status}});
    return failure.status;
}

QString unitText(const std::string& bytes) { return QString::fromStdString(platform::cp1252ToUtf8(bytes)); }

} // namespace tarvo::ctl
