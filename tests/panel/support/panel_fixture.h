#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "link/link.h"
#include "panel/panel.h"
#include "panel/page.h"
#include "platform/timer_host.h"
#include "panel/support/fake_panel_windows.h"
#include "panel/support/null_surface.h"
#include "widgets/widget.h"
#include "tables/control_ids.h"

namespace tarvo::testing {

// Timers by id, started and killed by hand.
class ManualTimers final : public platform::TimerHost {
public:
    void setTimer(int id, int periodMs) override {
        active[id] = periodMs;
        ++starts;
    }
    void killTimer(int id) override { active.erase(id); }
    bool isTimerActive(int id) const override { return active.count(id) != 0; }
    std::map<int, int> active;
    int starts = 0;
};

// A panel with a running (unconnected) link, fake windows over surfaces
// that draw nothing, and the base pages built: the state at start-up.
class PanelFixture : public ::testing::Test {
protected:
    PanelFixture() : windows(meter, control), panel(&link) {
        link.startThread();
        windows.setPanel(&panel);
        panel.attachWindows(&windows, &timers);
        panel.buildBasePages();
    }
    ~PanelFixture() override { link.stopThread(); }

    // The widget a page holds under id, or null.
    static Widget* on(Page* page, int id) { return page ? page->find(id) : nullptr; }
    int focusedId() const {
        Widget* w = panel.focusedWidget();
        return w ? w->controlId() : -100;
    }
    // A session as the login leaves it: level granted, session up.
    void logIn(int level) {
        panel.security().setSecurity(level, {false, false, false, false, false, false});
        panel.setSessionResult(0);
        panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    }

    Link link;
    NullSurface meter;
    NullSurface control;
    FakePanelWindows windows;
    ManualTimers timers;
    Panel panel;
};

} // namespace tarvo::testing
