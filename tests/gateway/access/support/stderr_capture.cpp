/*
 * Points the standard error descriptor at a temporary file and puts the old target back on
 * destruction, so output that bypasses stdio is caught too.
 */
#include "gateway/access/support/stderr_capture.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

namespace tarvo::testing {

StderrCapture::StderrCapture() {
    if (!file_.open()) return;
    // Text buffered before the capture still belongs to the old target.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(file_.handle(), STDERR_FILENO);
}

StderrCapture::~StderrCapture() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

QByteArray StderrCapture::text() {
    std::fflush(stderr);
    // A second handle leaves the write position alone, which the redirected descriptor shares with
    // file_.
    QFile reader(file_.fileName());
    return reader.open(QIODevice::ReadOnly) ? reader.readAll() : QByteArray();
}

} // namespace tarvo::testing
