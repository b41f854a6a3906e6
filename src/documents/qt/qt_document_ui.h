#pragma once
#include <QPointer>
#include <functional>
#include <string>

#include "documents/document_ui.h"
#include "documents/qt/progress_window.h"

class QWidget;

namespace tarvo {

// The preset and system file operations' windows on Qt: message boxes with
// the caption "Tarvo" owned by the main window, and the progress window.
// Pumping, pausing and posting go through what the application passes, so
// painting and timers go on while input and link events wait.
class QtDocumentUi final : public DocumentUi {
public:
    // How a message box is shown; for a question the result is true for OK.
    // The default is a QMessageBox.
    using MessagePresenter =
        std::function<bool(const std::string& text, MessageIcon icon, bool question, QWidget* owner)>;

    struct Hooks {
        std::function<void()> pumpPending;
        // Default: pumpPending with short sleeps until ms have passed.
        std::function<void(int ms)> pause;
        std::function<void(int32_t id, int64_t first, int64_t second)> postLinkEvent;
        MessagePresenter messages;
    };

    QtDocumentUi(QWidget* mainWindow, Hooks hooks);
    ~QtDocumentUi() override;

    void message(const std::string& text, MessageIcon icon) override;
    bool askOkCancel(const std::string& text) override;
    void openProgress(const std::string& title, const std::string& text, int range) override;
    void setProgress(int position) override;
    void closeProgress() override;
    void pumpPending() override;
    void pause(int ms) override;
    void postLinkEvent(int32_t id, int64_t first, int64_t second) override;

    ProgressWindow* progressWindow() const { return progress_; }

    // The default message box: "Tarvo", the icon, OK (and Cancel for a question).
    static bool showMessageBox(const std::string& text, MessageIcon icon, bool question, QWidget* owner);

private:
    QWidget* mainWindow_;
    Hooks hooks_;
    QPointer<ProgressWindow> progress_;
};

} // namespace tarvo
