#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QKeySequence>
#include <QMenuBar>

#include "platform/qt/qt_held_input_mark.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

namespace {
// The hint's box on the controls pane, in pane pixels.
constexpr int kHintMargin = 20;
constexpr int kHintTop = 40;
constexpr int kHintBottom = 190;
} // namespace

MainWindow::MainWindow(MenuModel& menu, PaneView::ImageSource meterImage, PaneView::ImageSource controlImage,
                       PaneInput& input, std::function<void(int)> onCommand)
    : menu_(menu), input_(input), onCommand_(std::move(onCommand)) {
    setObjectName("Tarvo_page_wnd_class");
    setWindowTitle("Tarvo");
    platform::holdInputDuringWaits(*this);
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    meterPane_ = new PaneView({PaneId::Meters, 0}, std::move(meterImage), input, central);
    meterPane_->setObjectName("Tarvo meters");
    controlPane_ = new PaneView({PaneId::Controls, 0}, std::move(controlImage), input, central);
    controlPane_->setObjectName("Tarvo controls");
    row->addWidget(meterPane_);
    row->addWidget(controlPane_);
    setCentralWidget(central);
    setFocusPolicy(Qt::StrongFocus);
    hint_ = new QLabel(controlPane_);
    hint_->setObjectName("firstRunHint");
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents); // the pane under it still takes clicks
    hint_->setStyleSheet(QStringLiteral("color: #F0E0E0; background: rgba(20, 63, 116, 230); padding: 8px;"));
    hint_->hide();
    buildMenu();
    setZoom(1.0);
}

void MainWindow::setHint(const QString& text) {
    hint_->setText(text);
    hint_->setVisible(!text.isEmpty());
}

void MainWindow::buildMenu() {
    for (const Menu& m : menu_.menus()) {
        QMenu* qmenu = menuBar()->addMenu(platform::fromCp1252(m.title));
        for (const MenuItem& item : m.items) {
            if (item.id == 0) {
                qmenu->addSeparator();
                continue;
            }
            QAction* a = qmenu->addAction(platform::fromCp1252(item.text));
            a->setCheckable(item.checkable);
            QList<QKeySequence> keys;
            for (const std::string& key : item.shortcuts) keys << QKeySequence(QString::fromStdString(key));
            a->setShortcuts(keys);
            const int id = item.id;
            connect(a, &QAction::triggered, this, [this, id] { onCommand_(id); });
            actions_[id] = a;
        }
    }
    syncMenu();
}

// Setting the check mark from here does not emit triggered, so bringing the menu up to date cannot
// start a command.
void MainWindow::syncMenu() {
    for (const Menu& m : menu_.menus())
        for (const MenuItem& item : m.items) {
            if (QAction* a = action(item.id)) {
                a->setEnabled(item.enabled);
                if (item.checkable) a->setChecked(item.checked);
            }
        }
}

QAction* MainWindow::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::setZoom(double zoom) {
    zoom_ = zoom;
    meterPane_->setZoom(zoom);
    controlPane_->setZoom(zoom);
    centralWidget()->setFixedSize(qRound(640 * zoom), qRound(240 * zoom));
    // The hint keeps the pane's page area, above the help line.
    hint_->setGeometry(QRect(QPoint(qRound(kHintMargin * zoom), qRound(kHintTop * zoom)),
                             QPoint(qRound((320 - kHintMargin) * zoom), qRound(kHintBottom * zoom))));
    // Not resizable: the window is exactly its panes and its menu.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
    // Keys act on release here; a press only yields its character.
    pressedKeys_.insert(e->key());
    const QString text = e->text();
    if (!text.isEmpty()) {
        std::string bytes = platform::toCp1252(text);
        // Of the control codes below 32 only backspace (8) passes. Enter (13) is dropped here and
        // acts through keyReleaseEvent() instead.
        for (unsigned char c : bytes)
            if (c >= 32 || c == 8) input_.character({PaneId::Main, 0}, c);
    }
    e->accept();
}

void MainWindow::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
    if (e->isAutoRepeat()) return;                 // once per release, however long it is held
    if (pressedKeys_.erase(e->key()) == 0) return; // its press went to a menu or a dialog
    // A key without a unit code yields 0 and is not sent.
    if (int code = unitKeyCode(e->key())) input_.key({PaneId::Main, 0}, code);
}

void MainWindow::focusOutEvent(QFocusEvent* e) {
    QMainWindow::focusOutEvent(e);
    // Whatever is released after the focus came back was pressed elsewhere.
    pressedKeys_.clear();
}

// The callback, if one is set, runs before the quit is requested, while the event loop is still
// running.
void MainWindow::closeEvent(QCloseEvent* e) {
    if (onClose_) onClose_();
    e->accept();
    // The main window's end is the program's, whatever block windows are open.
    QCoreApplication::quit();
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Repaints both panes when the window becomes active, but not when it loses activation.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        meterPane_->update();
        controlPane_->update();
    }
}

} // namespace tarvo
