// The panel message box: questions, messages and name entry drawn on the
// panel as a temporary page, with a nested loop that gives the caller a
// blocking call; and the busy indicator, the same box without buttons.
#include <utility>

#include "panel/panel.h"
#include "panel/panel_windows.h"
#include "panel/widget_call_guard.h"
#include "platform/font.h"
#include "platform/text_format.h"
#include "widgets/button.h"
#include "widgets/edit_field.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/line_set.h"
#include "widgets/page_title.h"
#include "widgets/widget_kind.h"

namespace tarvo {

namespace {

constexpr platform::Colour kBoxFill = platform::Colour::fromBgr(0x743F14);
constexpr platform::Colour kShadowEdge = platform::Colour::fromBgr(0x000000);
constexpr platform::Colour kLightEdge = platform::Colour::fromBgr(0x268CA0);
constexpr int kBoxButtonNormal = 191;
constexpr int kBoxButtonActive = 192;
constexpr int kNameEntryId = 707;
constexpr int kNameEntryFormat = 707;
constexpr const char* kPleaseWait = "Please wait...";

// The height of the wrapped, centred message in the widget font.
int measureMessage(PanelWindows* windows, const std::string& text) {
    if (!windows) {
        return 0;
    }
    platform::Surface& surface = windows->controlSurface();
    surface.setFont(platform::kWidgetFont);
    return surface
        .measureText(text, platform::TextCentre | platform::TextWordWrap, kMessageTextWidth)
        .height;
}

} // namespace

std::unique_ptr<Page> Panel::buildMessageBoxPage(const std::string& text, const char* title, int kind,
                                                 int secondDefault) {
    std::optional<int> textHeight;
    if (kind != kMessageNameEntry || !text.empty()) {
        textHeight = measureMessage(windows_, text);
    }
    const MessageBoxLayout layout = layoutMessageBox(kind, textHeight);
    const BoxEdges f = layout.frame;
    messageBoxFrame_ = f;

    auto box = std::make_unique<Page>(0, this);
    box->add(std::make_unique<Frame>(f.left, f.top, f.right - f.left, f.bottom - f.top, nullptr, 0, 0, kBoxFill));
    if (kind != kMessageNameEntry) {
        const BoxEdges t = layout.textBox;
        box->add(std::make_unique<Label>(text.c_str(), t.left, t.top,
                                         platform::TextCentre | platform::TextWordWrap, t.right - t.left,
                                         t.bottom - t.top));
    }
    boxLeftEdge_ = {platform::Point{f.left + 1, f.bottom - 1}, platform::Point{f.left + 1, f.top + 1}};
    boxLowerRightEdge_ = {platform::Point{f.left + 1, f.bottom - 1}, platform::Point{f.right - 1, f.bottom - 1},
                          platform::Point{f.right - 1, f.bottom - 1}, platform::Point{f.right - 1, f.top + 1}};
    box->add(std::make_unique<LineSet>(std::span<const platform::Point>(boxLeftEdge_), 2, kShadowEdge));
    box->add(std::make_unique<LineSet>(std::span<const platform::Point>(boxLowerRightEdge_), 2, kLightEdge));
    box->add(std::make_unique<PageTitle>(title ? title : "", f.left, f.top, 1, f.right - f.left));
    for (const MessageBoxButtonPlace& place : layout.buttons) {
        box->add(std::make_unique<Button>(place.controlId, place.caption, place.x, place.y, kBoxButtonNormal,
                                          kBoxButtonActive, ButtonAction{}, Button::Bitmap));
    }
    if (kind == kMessageNameEntry) {
        auto entry = std::make_unique<EditField>(kNameEntryId, "Name", f.left + 20, f.top + 50,
                                                 f.right - f.left - 40, kNameEntryFormat);
        entry->setEntryText(text.c_str());
        box->add(std::move(entry));
    }
    box->refreshValues();
    box->focusFirst();
    if (secondDefault == 1 &&
        (kind == kMessageOkCancel || kind == kMessageYesNo || kind == kMessageProceedCancel)) {
        box->focusNext();
    }
    return box;
}

void Panel::openMessageBoxPage(std::unique_ptr<Page> box) {
    savedFocusPage_ = focusPage_;
    savedContentPage_ = std::move(contentPage_);
    contentPage_ = std::move(box);
    focusPage_ = contentPage_.get();
    messageBoxOpen_ = true;
    messageBoxDone_ = false;
    messageBoxOutcome_ = 0;
    Widget* mainMenuButton = widget(kMainMenuId);
    noted609Enabled_ = mainMenuButton && mainMenuButton->isEnabled();
    if (mainMenuButton) {
        mainMenuButton->setEnabled(false);
    }
}

void Panel::closeMessageBoxPage() {
    if (Widget* mainMenuButton = widget(kMainMenuId)) {
        mainMenuButton->setEnabled(noted609Enabled_);
    }
    std::unique_ptr<Page> box = std::move(contentPage_);
    contentPage_ = std::move(savedContentPage_);
    focusPage_ = savedFocusPage_;
    savedFocusPage_ = nullptr;
    // The box's widgets took over the registry entries of the ids they share
    // with the page underneath (612, 707 ...): give them back.
    retirePage(std::move(box));
    if (contentPage_) {
        for (int i = 0; i < contentPage_->count(); ++i) {
            Widget* w = contentPage_->widgetAt(i);
            if (!widget(w->controlId())) {
                registerWidget(w->controlId(), w);
            }
        }
    }
    messageBoxOpen_ = false;
    redrawPageArea_ = true;
    if (contentPage_) {
        contentPage_->invalidateAll();
    }
    drawPanel();
}

bool Panel::messageBoxEnded() const { return messageBoxDone_; }

int Panel::messageBox(const char* text, const char* title, int kind, int secondDefault) {
    std::string buffer = text ? text : "";
    return messageBox(buffer, title, kind, secondDefault);
}

int Panel::messageBox(std::string& text, const char* title, int kind, int secondDefault) {
    if (messageBoxOpen_) {
        return kAnswerCancel;
    }
    messageBoxKind_ = kind;
    openMessageBoxPage(buildMessageBoxPage(text, title, kind, secondDefault));
    if (kind == kMessageNameEntry) {
        focusPage_->activate();  // typing starts at once
    }
    drawPanel();
    if (windows_) {
        windows_->runNestedLoopUntil([this] { return messageBoxEnded(); });
    }
    int result = 0;
    if (kind == kMessageNameEntry) {
        result = messageBoxOutcome_;
        if (result == kAnswerOk) {
            if (auto* entry = dynamic_cast<EditField*>(contentPage_->find(kNameEntryId))) {
                text = entry->entryText();
            }
        }
    } else if (Widget* focused = contentPage_->currentWidget()) {
        result = focused->controlId();
    }
    closeMessageBoxPage();
    return result;
}

void Panel::closeMessageBox() {
    if (messageBoxOpen_) {
        messageBoxDone_ = true;
    }
}

void Panel::activateKey() {
    if (!focusPage_) {
        return;
    }
    WidgetCallGuard guard(this);
    focusPage_->activate();
    if (!messageBoxOpen_ || busyShown_) {
        return;
    }
    if (messageBoxKind_ == kMessageNameEntry || messageBoxKind_ == kMessageWait) {
        auto* entry = dynamic_cast<EditField*>(focusedWidget());
        if (!entry || entry->state() == WidgetState::Engaged) {
            return;
        }
        const Widget* part = entry->currentPart();
        if (part && part->controlId() == kAnswerOk) {
            messageBoxOutcome_ = kAnswerOk;
            messageBoxDone_ = true;
        } else if (part && part->controlId() == kAnswerCancel) {
            messageBoxOutcome_ = kAnswerCancel;
            messageBoxDone_ = true;
        }
        return;
    }
    messageBoxDone_ = true;
}

void Panel::showBusy(const char* title) {
    if (messageBoxOpen_) {
        return;  // a box is up already: the command goes ahead without one
    }
    messageBoxKind_ = kMessageWait;
    openMessageBoxPage(buildMessageBoxPage(kPleaseWait, title, kMessageWait, 0));
    busyShown_ = true;
    drawPanel();
}

void Panel::hideBusy() {
    if (!busyShown_) {
        return;
    }
    busyShown_ = false;
    closeMessageBoxPage();
}

} // namespace tarvo
