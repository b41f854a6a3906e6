/*
 * Shows a message as a temporary page swapped in for the panel's content page, then puts the old
 * page back. A question runs through ask(): build the box, swap it in, run a nested event loop
 * until done_ is set, read the answer, swap back. The activation handler and close() run inside
 * that loop and only set flags; ask() does the clean-up. The busy box shares the building and
 * swapping but has no loop, so showBusy() returns at once and hideBusy() ends it. One box can be
 * open at a time, because there is a single set of saved pages.
 */
#include "panel/panel_message_box.h"

#include <optional>
#include <span>
#include <utility>

#include "panel/page.h"
#include "panel/panel.h"
#include "panel/panel_windows.h"
#include "platform/font.h"
#include "platform/text_format.h"
#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "widgets/button.h"
#include "widgets/edit_field.h"
#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/line_set.h"
#include "widgets/page_title.h"

namespace tarvo {

namespace {

constexpr platform::Colour kBoxFill = platform::Colour::fromBgr(0x743F14);
constexpr platform::Colour kShadowEdge = platform::Colour::fromBgr(0x000000);
constexpr platform::Colour kLightEdge = platform::Colour::fromBgr(0x268CA0);
constexpr const char* kPleaseWait = "Please wait...";

// The height of the wrapped, centred message in the widget font.
int measureMessage(PanelWindows* windows, const std::string& text) {
    // Without windows there is no surface to measure on, and the layout gets a height of 0.
    if (!windows) {
        return 0;
    }
    platform::Surface& surface = windows->controlSurface();
    surface.setFont(platform::kWidgetFont);
    return surface.measureText(text, platform::TextCentre | platform::TextWordWrap, kMessageTextWidth).height;
}

} // namespace

PanelMessageBox::~PanelMessageBox() { releasePages(); }

void PanelMessageBox::releasePages() { savedContentPage_.reset(); }

std::unique_ptr<Page> PanelMessageBox::buildPage(const std::string& text, const char* title, int kind,
                                                 int secondDefault) {
    // Stays empty for a name entry that starts without text, which tells the layout that nothing
    // was measured.
    std::optional<int> textHeight;
    if (kind != kMessageNameEntry || !text.empty()) {
        textHeight = measureMessage(panel_.windows(), text);
    }
    const MessageBoxLayout layout = layoutMessageBox(kind, textHeight);
    const BoxEdges f = layout.frame;
    frame_ = f;

    auto box = std::make_unique<Page>(0, &panel_);
    box->add(std::make_unique<Frame>(f.left, f.top, f.right - f.left, f.bottom - f.top, nullptr, 0, 0, kBoxFill));
    if (kind != kMessageNameEntry) {
        const BoxEdges t = layout.textBox;
        box->add(std::make_unique<Label>(text.c_str(), t.left, t.top, platform::TextCentre | platform::TextWordWrap,
                                         t.right - t.left, t.bottom - t.top));
    }
    // The corner points lie one pixel inside the frame and are kept in members, so the spans
    // passed to the line sets stay valid after this method returns.
    leftEdge_ = {platform::Point{f.left + 1, f.bottom - 1}, platform::Point{f.left + 1, f.top + 1}};
    // Two segments as point pairs: along the bottom from left to right, then up the right side.
    // The bottom right corner therefore appears twice.
    lowerRightEdge_ = {platform::Point{f.left + 1, f.bottom - 1}, platform::Point{f.right - 1, f.bottom - 1},
                       platform::Point{f.right - 1, f.bottom - 1}, platform::Point{f.right - 1, f.top + 1}};
    box->add(std::make_unique<LineSet>(std::span<const platform::Point>(leftEdge_), 2, kShadowEdge));
    box->add(std::make_unique<LineSet>(std::span<const platform::Point>(lowerRightEdge_), 2, kLightEdge));
    box->add(std::make_unique<PageTitle>(title ? title : "", f.left, f.top, 1, f.right - f.left));
    for (const MessageBoxButtonPlace& place : layout.buttons) {
        box->add(std::make_unique<Button>(place.controlId, place.caption, place.x, place.y, res::kButtonMediumNormal,
                                          res::kButtonMediumActive, ButtonAction{}, Button::Bitmap));
    }
    if (kind == kMessageNameEntry) {
        // The field keeps a margin of 20 on both sides: a frame 240 wide gives a field 200 wide.
        auto entry = std::make_unique<EditField>(kNameEntryFieldId, "Name", f.left + 20, f.top + 50,
                                                 f.right - f.left - 40, EditField::Name);
        entry->setEntryText(text.c_str());
        box->add(std::move(entry));
    }
    box->refreshValues();
    box->focusFirst();
    // The second button can be the default only in the kinds listed here; for other kinds
    // secondDefault has no effect and the first focus stands.
    if (secondDefault == 1 && (kind == kMessageOkCancel || kind == kMessageYesNo || kind == kMessageProceedCancel)) {
        box->focusNext();
    }
    return box;
}

// Saves the focus page and the content page before the box replaces them; closePage relies on
// both. The flags of the previous box are reset here, so an old done_ cannot end the new loop at
// once.
void PanelMessageBox::openPage(std::unique_ptr<Page> box) {
    savedFocusPage_ = panel_.focusPage();
    savedContentPage_ = panel_.replaceContentPage(std::move(box));
    panel_.setFocusPage(panel_.contentPage());
    open_ = true;
    done_ = false;
    outcome_ = 0;
    Widget* mainMenuButton = panel_.widget(control_id::MainMenuButton);
    // The main menu button is locked while the box is up, and its earlier state is remembered so
    // that a button already disabled stays so afterwards.
    mainMenuButtonWasEnabled_ = mainMenuButton && mainMenuButton->isEnabled();
    if (mainMenuButton) {
        mainMenuButton->setEnabled(false);
    }
}

void PanelMessageBox::closePage() {
    if (Widget* mainMenuButton = panel_.widget(control_id::MainMenuButton)) {
        mainMenuButton->setEnabled(mainMenuButtonWasEnabled_);
    }
    std::unique_ptr<Page> box = panel_.replaceContentPage(std::move(savedContentPage_));
    // The focus leaves the box before the box is retired, so the panel is not left pointing at a
    // page that is going away.
    panel_.setFocusPage(savedFocusPage_);
    savedFocusPage_ = nullptr;
    // The box's widgets took over the registry entries of the ids they share
    // with the page underneath: give them back.
    panel_.retirePage(std::move(box));
    Page* content = panel_.contentPage();
    if (content) {
        for (int i = 0; i < content->count(); ++i) {
            Widget* w = content->widgetAt(i);
            // Only ids without an entry are registered again; an entry that is still there is left
            // alone.
            if (!panel_.widget(w->controlId())) {
                panel_.registerWidget(w->controlId(), w);
            }
        }
    }
    open_ = false;
    panel_.invalidatePageArea();
    if (content) {
        content->invalidateAll();
    }
    panel_.drawPanel();
}

// Blocks its caller in the nested loop, while painting, timers and input go on. For a name entry,
// text changes only when the answer is kAnswerOk.
int PanelMessageBox::ask(std::string& text, const char* title, int kind, int secondDefault) {
    if (open_) {
        return kAnswerCancel;
    }
    kind_ = kind;
    openPage(buildPage(text, title, kind, secondDefault));
    if (kind == kMessageNameEntry) {
        panel_.focusPage()->activate(); // typing starts at once
    }
    panel_.drawPanel();
    if (PanelWindows* windows = panel_.windows()) {
        windows->runNestedLoopUntil([this] { return done_; });
    }
    // The answer is read while the box is still the content page, because closePage retires it and
    // its widgets.
    int result = 0;
    Page* box = panel_.contentPage();
    if (kind == kMessageNameEntry) {
        result = outcome_;
        if (result == kAnswerOk) {
            if (auto* entry = dynamic_cast<EditField*>(box->find(kNameEntryFieldId))) {
                text = entry->entryText();
            }
        }
    } else if (Widget* focused = box->currentWidget()) {
        // For kinds other than name entry the activation stores no answer: the focused widget is
        // the one that was activated, and its id is the result.
        result = focused->controlId();
    }
    closePage();
    return result;
}

void PanelMessageBox::close() {
    if (open_) {
        // Only ends the loop; a name entry closed this way returns the 0 that openPage put in
        // outcome_.
        done_ = true;
    }
}

// Called from within the nested loop, so it must not close the page itself: ask() still needs it
// to read the answer.
void PanelMessageBox::widgetActivated(Widget* focused) {
    if (!open_ || busyShown_) {
        return;
    }
    if (kind_ == kMessageNameEntry || kind_ == kMessageWait) {
        auto* entry = dynamic_cast<EditField*>(focused);
        // While the field is engaged an activation is not an answer. Otherwise its current part
        // decides, and a part other than OK or Cancel leaves the box open.
        if (!entry || entry->state() == WidgetState::Engaged) {
            return;
        }
        const Widget* part = entry->currentPart();
        if (part && part->controlId() == kAnswerOk) {
            outcome_ = kAnswerOk;
            done_ = true;
        } else if (part && part->controlId() == kAnswerCancel) {
            outcome_ = kAnswerCancel;
            done_ = true;
        }
        return;
    }
    done_ = true;
}

void PanelMessageBox::showBusy(const char* title) {
    if (open_) {
        return; // a box is up already: the command goes ahead without one
    }
    kind_ = kMessageWait;
    openPage(buildPage(kPleaseWait, title, kMessageWait, 0));
    busyShown_ = true;
    // Drawn here directly because no nested loop runs for this box.
    panel_.drawPanel();
}

void PanelMessageBox::hideBusy() {
    // Makes the call harmless when showBusy declined because a question was open: that question
    // stays up.
    if (!busyShown_) {
        return;
    }
    busyShown_ = false;
    closePage();
}

} // namespace tarvo
