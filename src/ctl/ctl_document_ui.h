#pragma once
#include <optional>
#include <string>
#include <vector>

#include "documents/document_ui.h"

namespace tarvo::ctl {

class UnitSession;

// The file operations' window side for tarvo-ctl: messages are kept for
// the command to report, a question is answered OK only when the user gave
// --confirm (and kept when it was not), progress is not shown. The pauses
// between values pace the unit; without a unit (session null) they are
// skipped, since nothing is sent.
class CtlDocumentUi final : public DocumentUi {
public:
    CtlDocumentUi(UnitSession* session, bool confirmed) : session_(session), confirmed_(confirmed) {}

    void message(const std::string& text, MessageIcon icon) override;
    bool askOkCancel(const std::string& text) override;
    void openProgress(const std::string&, const std::string&, int) override {}
    void setProgress(int) override {}
    void closeProgress() override {}
    void pumpPending() override;
    void pause(int ms) override;
    void postLinkEvent(int32_t, int64_t, int64_t) override {}

    // The messages shown, UTF-8, line breaks as blanks.
    const std::vector<std::string>& messages() const { return messages_; }
    // The question that was answered Cancel for want of --confirm.
    const std::optional<std::string>& declinedQuestion() const { return declined_; }

private:
    UnitSession* session_;
    bool confirmed_;
    std::vector<std::string> messages_;
    std::optional<std::string> declined_;
};

} // namespace tarvo::ctl
