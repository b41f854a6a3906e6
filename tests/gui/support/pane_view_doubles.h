#pragma once
// What the tests of a pane's view put around it: input that goes nowhere,
// and a record of what the view painted.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

#include "panel/pane_input.h"

namespace tarvo::testing {

struct NoInput : PaneInput {
    void leftButtonDown(const PaneEvent&, int, int) override {}
    void leftButtonUp(const PaneEvent&, int, int) override {}
    void mouseMove(const PaneEvent&, int, int, bool) override {}
    void wheel(const PaneEvent&, int) override {}
    void key(const PaneEvent&, int) override {}
    void character(const PaneEvent&, unsigned char) override {}
};

// Collects the areas a view paints, and how many paint events it had;
// installed as an event filter on the view.
struct PaintRecorder : QObject {
    QRegion painted;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

} // namespace tarvo::testing
