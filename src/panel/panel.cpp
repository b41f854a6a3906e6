/*
 * Runs the front panel: builds pages from the control table, swaps the content page, moves the
 * focus, and shows the status text, the clock and the off-line state. Navigation meets in
 * goToPage, which retires the old page, builds the new one, joins it to the base strip and applies
 * what the security level allows. Widgets are found by id through a registry of plain pointers. A
 * handler may replace the page its own widget sits on, so activateKey holds a WidgetCallGuard, and
 * pages retired meanwhile are freed when the outermost guard ends.
 */
#include "panel/panel.h"

#include <utility>

#include "link/link.h"
#include "link/result_codes.h"
#include "panel/page_builder.h"
#include "panel/time_format.h"
#include "panel/widget_call_guard.h"
#include "tables/bs412_handler.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"
#include "widgets/status_bar.h"
#include "tables/widget_type.h"

namespace tarvo {

namespace {

// The meters of the meters pane, cleared when the panel goes off line.
constexpr int kMeterPaneMeters[] = {
    control_id::InputMeterLeft,   control_id::InputMeterRight,   control_id::OutputMeterLeft,
    control_id::OutputMeterRight, control_id::GainMeterWideband, control_id::GainMeterLow,
    control_id::GainMeterHigh,    control_id::BandMeterSuperLow, control_id::BandMeterLow,
    control_id::BandMeterMid,     control_id::BandMeterHigh,     control_id::BandMeterSuperHigh,
    control_id::BandMeterClip,
};

} // namespace

// Counts one running widget call for as long as the guard lives; guards may nest, and a null panel
// makes the guard do nothing.
WidgetCallGuard::WidgetCallGuard(Panel* panel) : panel_(panel) {
    if (panel_) {
        panel_->beginWidgetCall();
    }
}

WidgetCallGuard::~WidgetCallGuard() {
    if (panel_) {
        panel_->endWidgetCall();
    }
}

Panel::Panel(Link* link) : link_(link) {
    if (link_) {
        link_->setSecurityListener(&security_);
    }
    bindNavigation();
}

Panel::~Panel() {
    if (ownedLink_) {
        // The two results are tested apart because a connect can succeed and the login fail: then
        // there is no logout, but the transport is still closed. A link that is not owned is left
        // open.
        if (sessionResult_ == 0) {
            ownedLink_->logout();
        }
        if (connectResult_ == 0) {
            ownedLink_->disconnect();
        }
        ownedLink_->setSecurityListener(nullptr);
    }
    // Pages go before the link and the tables they refer to.
    blockWindows_.releasePages();
    // Members die in reverse order of declaration, which would end the link, actions_ and table_
    // before the pages, so the pages are released by hand here.
    messageBox_.releasePages();
    contentPage_.reset();
    meterPage_.reset();
    basePage_.reset();
    retired_.clear();
}

void Panel::setOwnedLink(std::unique_ptr<Link> link) {
    ownedLink_ = std::move(link);
    link_ = ownedLink_.get();
    if (link_) {
        link_->setSecurityListener(&security_);
    }
}

void Panel::attachWindows(PanelWindows* windows, platform::TimerHost* meterTimers) {
    windows_ = windows;
    meterTimers_ = meterTimers;
}

void Panel::bindNavigation() {
    auto closeOrReturnAction = [this](const ActionCall&) {
        closeOrReturn();
        return 0;
    };
    // Both buttons share one handler; closeOrReturn decides at the press whether a block window
    // closes or the parent page comes back.
    actions_.bind(control_id::ReturnButton, closeOrReturnAction);
    actions_.bind(control_id::CancelDaypartButton, closeOrReturnAction);
    actions_.bind(control_id::ModifyPresetsButton, [this](const ActionCall& call) {
        // The button's control id is also the id of the page it opens; the block buttons below
        // pass their id on in the same way.
        goToSubPage(call.controlId);
        return 0;
    });
    for (int id : page_id::Blocks) {
        actions_.bind(id, [this](const ActionCall& call) {
            blockWindows_.open(call.controlId);
            return 0;
        });
    }
    // The handler gives the title first while messageBox takes the text first, hence the swapped
    // arguments. An answer other than yes counts as no.
    actions_.bind(kBs412SelectorId, makeBs412ChangeHandler(
                                        [this](const char* title, const char* text) {
                                            return messageBox(text, title, kMessageYesNo, 0) == kAnswerYes;
                                        },
                                        [this](int32_t id, int32_t position) { return setValue(id, position); }));
}

// ---- pages ----------------------------------------------------------------------------

std::unique_ptr<Page> Panel::makePage(int pageId) {
    auto page = std::make_unique<Page>(pageId, this);
    buildPage(pageId, *page, table_, actions_);
    return page;
}

void Panel::retirePage(std::unique_ptr<Page> page) {
    if (!page) {
        return;
    }
    // focusPage_ is a plain pointer, so it is cleared before the page can be freed; the caller has
    // to choose the next focus page.
    if (focusPage_ == page.get()) {
        focusPage_ = nullptr;
    }
    if (widgetCallDepth_ > 0) {
        // One of its widgets may still be running: take its widgets out of
        // the registry now, free the page when the call has returned.
        for (int i = 0; i < page->count(); ++i) {
            unregisterWidget(page->widgetAt(i)->controlId(), page->widgetAt(i));
        }
        retired_.push_back(std::move(page));
    }
    // else: destroyed here
}

std::unique_ptr<Page> Panel::replaceContentPage(std::unique_ptr<Page> page) {
    // The old page is handed back without being retired, so the caller owns it and can put it back
    // later.
    return std::exchange(contentPage_, std::move(page));
}

void Panel::endWidgetCall() {
    // Only the outermost call frees pages: going from depth 2 to 1 keeps them, from 1 to 0
    // releases them. The list is swapped into a local first, so retired_ is already empty and
    // valid while the page destructors run.
    if (--widgetCallDepth_ == 0 && !retired_.empty()) {
        std::vector<std::unique_ptr<Page>> done;
        done.swap(retired_);
        done.clear();
    }
}

void Panel::buildBasePages() {
    basePage_ = makePage(page_id::Base);
    if (!focusPage_) {
        focusPage_ = basePage_.get();
    }
    if (basePage_->count() > 0) {
        basePage_->setCurrent(0);
        basePage_->activate(); // the main-menu button: shows the main menu
    }
    meterPage_ = makePage(page_id::Meters);
    auto status = std::make_unique<StatusBar>(0, 226);
    // The pointer is taken before the status bar moves into the meter page, which owns it from
    // then on. Until this point statusLabel_ is null, which is why its users test it.
    statusLabel_ = status.get();
    meterPage_->add(std::move(status));
}

void Panel::goToPage(int pageId, PageEntry entry) {
    if (pageId == page_id::Preset && !presetsReceived_) {
        (void)getValue(control_id::WidebandAgcDrive); // has the link fetch it when it is not known
    }
    currentPageId_ = pageId;
    if (pageId != page_id::MainMenu) {
        // This must come before retirePage, which clears focusPage_. The index is kept only when a
        // menu button has the focus, so leaving from another kind of widget does not overwrite the
        // place to return to.
        if (Widget* focused = focusedWidget(); focused && focused->kind() == WidgetType::MenuButton) {
            menuFocusIndex_ = focusPage_->current();
        }
    }
    retirePage(std::move(contentPage_));
    contentPage_ = makePage(pageId);
    Page* content = contentPage_.get();
    focusPage_ = content;
    if (basePage_) {
        // With two pages, each is both the next and the previous of the other. The links are set
        // anew on each change because the base strip would otherwise still point to the retired
        // page.
        basePage_->setNext(content);
        basePage_->setPrev(content);
        content->setNext(basePage_.get());
        content->setPrev(basePage_.get());
    }
    redrawPageArea_ = true;

    Widget* mainMenuButton = widget(control_id::MainMenuButton);
    Widget* volume = widget(control_id::Volume);
    if (pageId == page_id::MainMenu) {
        focusPage_->setCurrent(menuFocusIndex_);
        if (Widget* w = focusPage_->currentWidget()) {
            w->takeFocus(FocusDirection::Forward);
        }
        if (mainMenuButton) {
            mainMenuButton->setEnabled(false);
        }
        mainMenuButtonShown_ = false;
        if (volume) {
            volume->setEnabled(false);
            volume->setShown(false);
        }
        // The menu's buttons have just been built anew, so the level's rules have to be applied on
        // each visit.
        security_.applyToMainMenu(*this);
    } else {
        if (mainMenuButton) {
            mainMenuButton->setState(WidgetState::Normal);
            mainMenuButton->setEnabled(true);
        }
        mainMenuButtonShown_ = true;
        if (volume) {
            volume->setEnabled(true);
            volume->setShown(true);
            volume->invalidate();
        }
        if (pageId == page_id::System) {
            security_.applyToSystemPage(*this);
        }
        if (pageId == page_id::Schedule && schedulePage_.buttonsLocked()) {
            enableControl(control_id::NewDaypartButton, false);
            enableControl(control_id::ModifyDaypartButton, false);
        }
        firstFocusMove_ = true;
        // The Return button gets the focus if the page has one. Otherwise a page entered from the
        // menu passes the focus to the base strip, while one entered directly keeps it, which
        // returnToParent relies on to restore the earlier widget.
        if (!content->focusControl(control_id::ReturnButton) && entry == PageEntry::FromMenu) {
            if (Widget* w = focusPage_->currentWidget()) {
                w->loseFocus();
            }
            if (basePage_) {
                focusPage_ = basePage_.get();
                basePage_->focusFirst();
            }
        }
    }
    content->refreshValues();
    content->invalidateAll();
}

void Panel::goToSubPage(int pageId) {
    if (contentPage_) {
        // Saved before goToPage replaces the content page. There is one parent slot and no stack,
        // so a sub-page opened from a sub-page overwrites the first parent.
        parentPageId_ = contentPage_->pageId();
        parentFocusIndex_ = contentPage_->current();
    }
    goToPage(pageId, PageEntry::Direct);
}

void Panel::returnToParent() {
    goToPage(parentPageId_, PageEntry::Direct);
    if (Page* page = contentPage_.get()) {
        if (Widget* w = page->currentWidget()) {
            // goToPage has built the parent afresh and may have focused another widget; that one
            // gives up the focus before the saved index is set.
            w->loseFocus();
        }
        page->setCurrent(parentFocusIndex_);
        if (Widget* w = page->currentWidget()) {
            w->takeFocus(FocusDirection::Forward);
        }
        focusPage_ = page;
        if (page->pageId() == page_id::Schedule) {
            if (auto* list = dynamic_cast<ListBox*>(page->find(control_id::DaypartList))) {
                // The rebuilt list knows nothing of the earlier selection, so the row comes from
                // the state kept in schedulePage_.
                list->select(schedulePage_.daypartRow());
            }
        }
    }
}

void Panel::closeOrReturn() {
    // A block window's own button closes that window, whichever window is
    // the active one; elsewhere it is the way back to the parent page.
    if (!blockWindows_.closeWindowOf(activatingPage_)) {
        returnToParent();
    }
}

// ---- widgets --------------------------------------------------------------------------

void Panel::registerWidget(int id, Widget* widget) {
    if (id >= 0 && id < kRegistrySize) {
        // A later widget with the same id takes over the entry. Ids outside 0 to 1999 are not
        // stored, and widget() gives null for them.
        widgetById_[id] = widget;
    }
}

void Panel::unregisterWidget(int id, Widget* widget) {
    // The pointer is compared so that an old widget going away does not clear the entry of a newer
    // one with the same id.
    if (id >= 0 && id < kRegistrySize && widgetById_[id] == widget) {
        widgetById_[id] = nullptr;
    }
}

Widget* Panel::widget(int id) const {
    if (id < 0 || id >= kRegistrySize) {
        return nullptr;
    }
    return widgetById_[id];
}

Widget* Panel::focusedWidget() const { return focusPage_ ? focusPage_->currentWidget() : nullptr; }

void Panel::setWidgetValue(int id, int value) {
    if (Widget* w = widget(id)) {
        w->showValue(value);
    }
}

void Panel::setStatusLineText(std::string_view text) {
    if (statusLabel_) {
        // A string_view need not end in a null character, so the text is copied before c_str is
        // taken.
        statusLabel_->setLeftText(std::string(text).c_str());
    }
}

std::string Panel::statusLineText() const { return statusLabel_ ? statusLabel_->leftText() : std::string(); }

std::string Panel::statusLineClock() const { return statusLabel_ ? statusLabel_->rightText() : std::string(); }

void Panel::enableControl(int id, bool enabled) {
    if (Widget* w = widget(id)) {
        w->setEnabled(enabled);
    }
}

// ---- keys -----------------------------------------------------------------------------

void Panel::focusNextKey() {
    if (!focusPage_) {
        return;
    }
    // The first forward move after a page opens is let through even from the Return button, where
    // goToPage may have put the focus. Later forward moves stop at that button, as backward moves
    // stop at the main-menu button.
    if (firstFocusMove_) {
        firstFocusMove_ = false;
        focusPage_->focusNext();
        return;
    }
    Widget* focused = focusedWidget();
    if (focused && focused->controlId() == control_id::ReturnButton) {
        return;
    }
    focusPage_->focusNext();
}

void Panel::focusPrevKey() {
    firstFocusMove_ = false;
    if (!focusPage_) {
        return;
    }
    Widget* focused = focusedWidget();
    if (focused && focused->controlId() == control_id::MainMenuButton) {
        return;
    }
    focusPage_->focusPrev();
}

void Panel::activateKey() {
    if (!focusPage_) {
        return;
    }
    // The activation may lead to goToPage and retire the focus page; the guard keeps that page
    // alive until this method ends.
    WidgetCallGuard guard(this);
    focusPage_->activate();
    // The focus is read again after the activation, so this may be a widget of another page.
    messageBox_.widgetActivated(focusedWidget());
}

Widget* Panel::hitTest(int x, int y) const {
    if (contentPage_) {
        // The content page is asked first and wins where it overlaps the base strip.
        if (Widget* w = contentPage_->hitTest(x, y)) {
            return w;
        }
    }
    return basePage_ ? basePage_->hitTest(x, y) : nullptr;
}

// ---- message box ----------------------------------------------------------------------

int Panel::messageBox(const char* text, const char* title, int kind, int secondDefault) {
    // The text is put in a local buffer, so changes made to it do not reach the caller; null
    // becomes an empty text.
    std::string buffer = text ? text : "";
    return messageBox_.ask(buffer, title, kind, secondDefault);
}

int Panel::messageBox(std::string& text, const char* title, int kind, int secondDefault) {
    return messageBox_.ask(text, title, kind, secondDefault);
}

// ---- presets, clock, indicator --------------------------------------------------------

void Panel::setPresetModified(bool modified) {
    // Without this test a second change would add a second star: "Rock" becomes "Rock *" once and
    // then stays so. Clearing the flag leaves the text as it is.
    if (modified == presetModified_) {
        return;
    }
    presetModified_ = modified;
    if (modified && statusLabel_) {
        statusLabel_->setLeftText((std::string(statusLabel_->leftText()) + " *").c_str());
    }
}

void Panel::refreshPresetList() {
    if (currentPageId_ != page_id::Preset && currentPageId_ != page_id::RenameDeletePresets) {
        return;
    }
    // The running preset is put back afterwards, whatever the fill handler or the new selection
    // does to currentPreset_.
    const int keptPreset = currentPreset_;
    refillList(currentPageId_ == page_id::Preset ? control_id::PresetList : control_id::UserPresetList);
    currentPreset_ = keptPreset;
}

void Panel::refreshDaypartList() {
    if (currentPageId_ == page_id::Schedule) {
        refillList(control_id::DaypartList);
    }
}

void Panel::refillList(int listId) {
    auto* list = contentPage_ ? dynamic_cast<ListBox*>(contentPage_->find(listId)) : nullptr;
    if (!list) {
        return;
    }
    // Selection and top row are read before clear and set again after the handler has filled the
    // list. A list with no handler keeps its rows.
    const int selected = list->selectedIndex();
    const int top = list->topItem();
    if (ActionHandler fill = actions_.actionFor(listId)) {
        list->clear();
        ActionCall call;
        call.controlId = listId;
        call.widget = list;
        fill(call);
    }
    list->setTopItem(top);
    list->select(selected);
    list->invalidate();
    drawPanel();
}

void Panel::updateClockLabel() {
    if (!statusLabel_) {
        return;
    }
    const std::string text = formatTime(clockHour_, clockMinute_, clockSecond_);
    // The label is touched only when the text differs, so repeated calls with the same time change
    // nothing.
    if (text != statusLabel_->rightText()) {
        statusLabel_->setRightText(text.c_str());
    }
}

void Panel::setClockTime(int hour, int minute, int second) {
    clockHour_ = hour;
    clockMinute_ = minute;
    clockSecond_ = second;
}

void Panel::setInputIndicator(int bitmapId) {
    inputIndicator_ = bitmapId;
    redrawInputIndicator_ = true;
}

// ---- session --------------------------------------------------------------------------

void Panel::showOffLine(const std::function<void()>& closeLink) {
    // The panel shows the off-line state before the link's logout and close,
    // which may wait for a unit that is gone (or rebooting): it never shows
    // the unit's preset, clock and input meanwhile.
    sessionResult_ = result::NoSession;
    // As these results are no longer 0, the destructor does not log out or disconnect again.
    // closeLink runs after this and cannot learn from them what was open.
    connectResult_ = result::NoSession;
    if (statusLabel_) {
        statusLabel_->reset();
    }
    for (int id : kMeterPaneMeters) {
        setWidgetValue(id, 0);
    }
    setInputIndicator(0);
    if (closeLink) {
        closeLink();
    }
    // Style and level are set before goToPage, since the menu is built from the table as it stands
    // and its buttons are enabled by the current level.
    table_.applyStyle(StyleFm);
    statusText_.reset();
    security_.setLevel(0);
    goToPage(page_id::MainMenu, PageEntry::Direct);
}

// ---- WidgetHost -----------------------------------------------------------------------

void Panel::setClock(int hour, int minute, int second) {
    setClockTime(hour, minute, second);
    updateClockLabel();
}

void Panel::closeScriptEditor() {
    // Does nothing until setScriptEditorCloser has supplied a function.
    if (scriptEditorCloser_) {
        scriptEditorCloser_();
    }
}

} // namespace tarvo
