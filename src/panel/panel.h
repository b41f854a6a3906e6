#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "panel/page.h"
#include "panel/panel_block_windows.h"
#include "panel/panel_message_box.h"
#include "panel/panel_security.h"
#include "panel/schedule_page_state.h"
#include "tables/action_table.h"
#include "tables/control_table.h"
#include "platform/surface.h"
#include "widgets/widget_host.h"

namespace tarvo {

namespace platform {
class TimerHost;
}
class Link;
class PanelWindows;
class StatusBar;

// The one front-panel model of the process: the pages on screen (base strip,
// meter strip, content page), focus and navigation, the widget registry,
// drawing of both panes with the help line and the status line, and the link
// that carries values to the unit. Its parts, each reached through an
// accessor: the security level and what it allows (security()), the
// processing-block windows (blockWindows()), the message box and busy
// indicator (box()) and the schedule page's kept state (schedulePage()).
//
// Every operation runs on the main thread, except the security's
// setSecurity, which the login handler calls from the link thread (it only
// stores numbers).
class Panel final : public WidgetHost {
public:
    static constexpr int kRegistrySize = 2000;

    // The grace period after a local change, timed by the meters pane's
    // timer_id::ValueChange.
    static constexpr int kValueChangeGraceMs = 500;

    // link may be null (no unit at all: values read 0 and are not sent).
    // The link is not owned here; see setOwnedLink.
    explicit Panel(Link* link = nullptr);
    ~Panel() override;

    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The panel owns the link from now on (and logs out and closes it when it
    // is destroyed). The link is also told where to hand the login's level.
    void setOwnedLink(std::unique_ptr<Link> link);
    Link* link() const { return link_; }

    // The windows that show the panel and the meters pane's timers (timer_id::ValueChange);
    // both may be null (nothing is drawn on screen, no timer runs).
    void attachWindows(PanelWindows* windows, platform::TimerHost* meterTimers);
    PanelWindows* windows() const { return windows_; }

    // The control records the pages are built from, as the style arranged them.
    const ControlTable& controlTable() const { return table_; }
    const ControlTableInfo& tableInfo() const { return table_.info(); }
    // The unit's style (StyleFm or StyleAm) rearranges the records; pages
    // built from now on show it.
    void applyStyle(int32_t style) { table_.applyStyle(style); }
    int32_t style() const { return table_.style(); }
    // The handlers of buttons, lists and selectors. The panel binds the
    // navigation (the Return buttons, the schedule editor's Cancel, the preset
    // page's Modify, the block buttons) and the BS-412 selector; the
    // other operations bind theirs before the pages that use them are built.
    ActionTable& actions() { return actions_; }

    // ---- pages and navigation ----------------------------------------------------
    // Builds page 0 (making it the focus page when there is none), activates
    // its first widget (the main-menu button, which opens the main menu),
    // builds the meter strip and appends the status line.
    void buildBasePages();
    void goToPage(int pageId, PageEntry entry) override;
    void goToSubPage(int pageId);
    void returnToParent();

    Page* focusPage() const { return focusPage_; }
    void setFocusPage(Page* page) { focusPage_ = page; }
    Page* basePage() const { return basePage_.get(); }
    Page* meterPage() const { return meterPage_.get(); }
    Page* contentPage() const { return contentPage_.get(); }
    int currentPageId() const { return currentPageId_; }
    int parentPageId() const { return parentPageId_; }
    int parentFocusIndex() const { return parentFocusIndex_; }
    int menuFocusIndex() const { return menuFocusIndex_; }

    // A new page built from the control table (the panel's parts build
    // theirs with it) ...
    std::unique_ptr<Page> makePage(int pageId);
    // ... and the end of one: now, or once the running widget call has returned.
    void retirePage(std::unique_ptr<Page> page);
    // Puts a page in place of the content page (for the message box) and
    // hands back the one it replaces; the focus page stays as it was.
    std::unique_ptr<Page> replaceContentPage(std::unique_ptr<Page> page);

    // ---- processing-block windows --------------------------------------------------
    PanelBlockWindows& blockWindows() { return blockWindows_; }
    const PanelBlockWindows& blockWindows() const { return blockWindows_; }

    // ---- widgets -----------------------------------------------------------------
    void registerWidget(int id, Widget* widget);
    // Clears the entry of id when it still names this widget.
    void unregisterWidget(int id, Widget* widget);
    Widget* widget(int id) const;
    Widget* focusedWidget() const;
    void setWidgetValue(int id, int value);

    // ---- the status line: the preset on the left, the unit's clock on the right ----
    // Nothing before buildBasePages has made the line ("" is read back then).
    void setStatusLineText(std::string_view text);
    std::string statusLineText() const;
    std::string statusLineClock() const;

    // ---- keys and mouse --------------------------------------------------------------
    void focusNextKey();
    void focusPrevKey();
    void activateKey();
    Widget* hitTest(int x, int y) const;

    // ---- drawing -------------------------------------------------------------------
    // On the panes of the attached windows (nothing without windows) ...
    void drawMeterStrip();
    void drawPanel();
    // ... or on a surface of the caller's.
    void drawMeterStrip(platform::Surface& surface);
    void drawPanel(platform::Surface& surface);
    void invalidateAll();
    // The page area's background is drawn again at the next drawPanel.
    void invalidatePageArea() { redrawPageArea_ = true; }

    // The help line's text now: statusText, else the focused widget's help;
    // empty while no session is open.
    std::string helpLineText() const;
    // The help line's box on the controls pane.
    platform::Rect helpLineBox() const;

    // ---- the running preset and status ---------------------------------------------
    void setPresetModified(bool modified);
    bool presetModified() const { return presetModified_; }
    void setStatusText(std::optional<std::string> text) { statusText_ = std::move(text); }
    const std::optional<std::string>& statusText() const { return statusText_; }
    int currentPreset() const { return currentPreset_; }
    void setCurrentPreset(int preset) { currentPreset_ = preset; }
    bool presetsReceived() const { return presetsReceived_; }
    void setPresetsReceived(bool received) { presetsReceived_ = received; }
    void refreshPresetList();
    // The schedule page's daypart list filled again from the link, keeping
    // its selection and top row (after the unit reported a changed schedule).
    void refreshDaypartList();

    // ---- security (the link hands the login's level to it) ---------------------------
    PanelSecurity& security() { return security_; }
    const PanelSecurity& security() const { return security_; }

    // ---- session (opened and closed by the connect flow's session port) -------------
    // The login's result, 0 while a session is open.
    int sessionResult() const { return sessionResult_; }
    void setSessionResult(int result) { sessionResult_ = result; }
    // The connect's result, 0 while the transport is open.
    int connectResult() const { return connectResult_; }
    void setConnectResult(int result) { connectResult_ = result; }
    // The panel shows the off-line state: no session, the status line, the
    // input meters and indicator cleared, closeLink run (the link's logout
    // and close, which may wait for a unit that is gone), then the FM
    // style's main menu at level 0.
    void showOffLine(const std::function<void()>& closeLink);

    // ---- values --------------------------------------------------------------------
    // The position a control shows for the unit's value; never negative.
    int getValue(int controlId);
    // The same with the link's verdict: 0 and the position; a negative link
    // result (-3 when the unit did not report the value in time, -6 for an
    // id that is no parameter, NoSession without a link) and position 0.
    int32_t readPosition(int controlId, int& position);
    // WidgetHost: a position the user chose; marks the preset modified (for a
    // processing parameter), opens the 500 ms grace period and hands the
    // unit's value to the link. The class (−1 or 10) for ids that are no
    // parameter.
    int setValue(int controlId, int position) override;
    bool valueChangePending() const { return valueChangePending_; }
    // timer_id::ValueChange fired: the grace period is over.
    void valueChangeTimerExpired();

    // ---- clock and indicator ---------------------------------------------------------
    void updateClockLabel();
    int clockHour() const { return clockHour_; }
    int clockMinute() const { return clockMinute_; }
    int clockSecond() const { return clockSecond_; }
    void setClockTime(int hour, int minute, int second);
    int inputIndicator() const { return inputIndicator_; }
    void setInputIndicator(int bitmapId);

    // ---- schedule page state (kept for the daypart operations) ---------------------
    SchedulePageState& schedulePage() { return schedulePage_; }

    // ---- panel message box and busy indicator ----------------------------------------
    PanelMessageBox& box() { return messageBox_; }
    const PanelMessageBox& box() const { return messageBox_; }
    // WidgetHost, and the operations' way to ask: PanelMessageBox::ask.
    int messageBox(std::string& text, const char* title, int kind, int secondDefault) override;
    int messageBox(const char* text, const char* title, int kind, int secondDefault = 0);

    // ---- WidgetHost --------------------------------------------------------------------
    bool mainMenuButtonShown() const override { return mainMenuButtonShown_; }
    UnitDateTime unitDateTime() override;
    void setClock(int hour, int minute, int second) override;
    int setTime(int hour, int minute, int second) override;
    int setDate(int year, int month, int day) override;
    void closeScriptEditor() override;
    // What closeScriptEditor does (the application's trigger editor).
    void setScriptEditorCloser(std::function<void()> closer) { scriptEditorCloser_ = std::move(closer); }
    // The link's error count, shown on the meter strip at level 4.
    void setErrorCountSource(std::function<int()> source) { errorCountSource_ = std::move(source); }

    // ---- widget calls that may destroy their own page --------------------------------
    void beginWidgetCall() { ++widgetCallDepth_; }
    void endWidgetCall();
    // The page whose widget is being activated (the innermost activation),
    // null outside one; returns the one it replaces.
    const Page* exchangeActivatingPage(const Page* page) { return std::exchange(activatingPage_, page); }

private:
    // Clears a list of the content page and fills it again, keeping its selection and top row.
    void refillList(int listId);
    void drawHelpLine(platform::Surface& surface);
    void drawErrorCount(platform::Surface& surface);
    // The action of the Return buttons: pressed in a block window, closes
    // that window; pressed on the panel, returnToParent.
    void closeOrReturn();
    void bindNavigation();
    void enableControl(int id, bool enabled);

    // pages
    Page* focusPage_ = nullptr;
    std::unique_ptr<Page> basePage_;
    std::unique_ptr<Page> meterPage_;
    std::unique_ptr<Page> contentPage_;
    std::vector<std::unique_ptr<Page>> retired_;
    int widgetCallDepth_ = 0;
    const Page* activatingPage_ = nullptr;

    // redraw flags
    bool redrawPageArea_ = false;
    bool redrawMeterStrip_ = false;
    bool redrawBackground_ = false;
    bool redrawInputIndicator_ = false;

    std::array<Widget*, kRegistrySize> widgetById_{};
    int parentPageId_ = 0;
    int parentFocusIndex_ = 0;
    bool presetModified_ = false;
    PanelSecurity security_;
    bool firstFocusMove_ = true;
    int menuFocusIndex_ = 0;
    ControlTable table_;
    ActionTable actions_;
    SchedulePageState schedulePage_;

    PanelMessageBox messageBox_{*this};

    Link* link_ = nullptr;
    std::unique_ptr<Link> ownedLink_;
    StatusBar* statusLabel_ = nullptr;
    PanelWindows* windows_ = nullptr;
    platform::TimerHost* meterTimers_ = nullptr;
    int sessionResult_ = -1000;
    int connectResult_ = -1000;
    int currentPreset_ = -1;
    std::optional<std::string> statusText_;
    bool mainMenuButtonShown_ = false;
    int currentPageId_ = -1;
    bool valueChangePending_ = false;
    bool presetsReceived_ = false;
    int inputIndicator_ = 0;
    int clockHour_ = 0;
    int clockMinute_ = 0;
    int clockSecond_ = 0;
    PanelBlockWindows blockWindows_{*this};

    std::function<void()> scriptEditorCloser_;
    std::function<int()> errorCountSource_;
    std::string lastErrorText_;
};

} // namespace tarvo
