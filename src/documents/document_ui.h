#pragma once
#include <cstdint>
#include <string>

namespace tarvo {

// The icon of a file operation's message box.
enum class MessageIcon { None, Question, Stop };

// What the preset and system file operations need of the window system.
// Texts are Windows-1252 bytes; message boxes carry the caption "Tarvo".
// All on the main thread.
class DocumentUi {
public:
    virtual ~DocumentUi() = default;

    // A message with an OK button.
    virtual void message(const std::string& text, MessageIcon icon) = 0;
    // A question with OK and Cancel and the question icon: true for OK.
    virtual bool askOkCancel(const std::string& text) = 0;

    // The progress window (dialog 2000): title, text (control 1004) and a
    // bar (control 2001) from 0 to range at position 0.
    virtual void openProgress(const std::string& title, const std::string& text, int range) = 0;
    virtual void setProgress(int position) = 0;
    virtual void closeProgress() = 0;

    // Handles the window messages already queued (painting, timers) and returns.
    virtual void pumpPending() = 0;
    // Waits ms milliseconds with the windows kept alive.
    virtual void pause(int ms) = 0;
    // Posts a link event to the main window, as the link itself would.
    virtual void postLinkEvent(int32_t id, int64_t first, int64_t second) = 0;
};

} // namespace tarvo
