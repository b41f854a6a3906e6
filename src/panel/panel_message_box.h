#pragma once
#include <array>
#include <memory>
#include <string>

#include "panel/message_box_layout.h"
#include "platform/rect.h"

namespace tarvo {

class Page;
class Panel;
class Widget;

// The panel message box: a question, a message or a name entry drawn on the
// panel as a temporary page in place of the content page, with a nested
// loop that gives the caller a blocking call; and the busy indicator, the
// same box without buttons.
class PanelMessageBox {
public:
    explicit PanelMessageBox(Panel& panel) : panel_(panel) {}
    ~PanelMessageBox();

    PanelMessageBox(const PanelMessageBox&) = delete;
    PanelMessageBox& operator=(const PanelMessageBox&) = delete;

    // Shows the box and waits for its answer: the activated button's id
    // (kAnswerOk ...); for kMessageNameEntry the entry is read back into
    // text. kAnswerCancel at once when a box is open already.
    int ask(std::string& text, const char* title, int kind, int secondDefault);

    // A box is on screen (a question or the busy box).
    bool isOpen() const { return open_; }
    int kind() const { return kind_; }
    BoxEdges frame() const { return frame_; }
    int outcome() const { return outcome_; }
    // The box's window was asked to close: its loop ends.
    void close();
    // The panel activated the focused widget of the box's page: the loop
    // ends when that answered the box.
    void widgetActivated(Widget* focused);

    // "Please wait..." on the panel while the main thread waits for a long
    // command; the box is drawn at once and stays until hideBusy.
    void showBusy(const char* title);
    void hideBusy();
    bool busyShown() const { return busyShown_; }

    // Destroys the page the box covers now (the panel goes before its link and tables).
    void releasePages();

private:
    std::unique_ptr<Page> buildPage(const std::string& text, const char* title, int kind, int secondDefault);
    void openPage(std::unique_ptr<Page> box);
    void closePage();

    Panel& panel_;
    int kind_ = 0;
    BoxEdges frame_{};
    bool open_ = false;
    bool done_ = false;
    bool busyShown_ = false;
    int outcome_ = 0;
    bool mainMenuButtonWasEnabled_ = false;
    Page* savedFocusPage_ = nullptr;
    std::unique_ptr<Page> savedContentPage_;
    std::array<platform::Point, 2> leftEdge_{};
    std::array<platform::Point, 4> lowerRightEdge_{};
};

} // namespace tarvo
