#include "ctl/ctl_document_ui.h"

#include <QThread>

#include "ctl/control_lookup.h"
#include "ctl/unit_session.h"

namespace tarvo::ctl {

void CtlDocumentUi::message(const std::string& text, MessageIcon) { messages_.push_back(normalisedShown(text)); }

bool CtlDocumentUi::askOkCancel(const std::string& text) {
    if (!confirmed_) declined_ = normalisedShown(text);
    return confirmed_;
}

void CtlDocumentUi::pumpPending() {
    if (session_) session_->pumpEvents();
}

void CtlDocumentUi::pause(int ms) {
    if (!session_) return;
    QThread::msleep(static_cast<unsigned long>(ms));
    session_->pumpEvents();
}

} // namespace tarvo::ctl
