#pragma once
#include <QMainWindow>
#include <functional>
#include <map>
#include <set>

#include "app/menu_model.h"
#include "panel/pane_input.h"
#include "app/pane_view.h"

class QAction;
class QLabel;

namespace tarvo {

// The main window "Tarvo": the menu and the two panes side by side, the
// meters pane at (0, 0) and the controls pane at (320, 0), at a fixed size
// (zoomed by the View menu). Keys act on release, once per release, and only
// when their press came here too: the release of a key that picked a menu
// item or pressed a dialog's button arrives here afterwards.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(MenuModel& menu, PaneView::ImageSource meterImage, PaneView::ImageSource controlImage, PaneInput& input,
               std::function<void(int)> onCommand);

    PaneView& meterPane() { return *meterPane_; }
    PaneView& controlPane() { return *controlPane_; }

    // Mirrors the menu model's enabled and checked states into the menu bar.
    void syncMenu();
    QAction* action(int id) const;

    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    // A note over the controls pane (how to add a unit); empty hides it.
    void setHint(const QString& text);
    const QLabel* hint() const { return hint_; }

    // Called when the window is about to close (before it is destroyed).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

protected:
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is not ours to move focus

private:
    void buildMenu();

    MenuModel& menu_;
    PaneInput& input_;
    std::function<void(int)> onCommand_;
    std::function<void()> onClose_;
    PaneView* meterPane_ = nullptr;
    PaneView* controlPane_ = nullptr;
    QLabel* hint_ = nullptr;
    std::map<int, QAction*> actions_;
    // Qt keys whose press this window had and whose release has not come yet.
    std::set<int> pressedKeys_;
    double zoom_ = 1.0;
};

} // namespace tarvo
