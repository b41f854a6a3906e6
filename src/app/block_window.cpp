/*
 * Shows one block page in a top-level window that deletes itself on closing. Key presses go to the
 * shared PaneInput under the window's id, and the owner hears of the end through onClosed, once,
 * whether the window is closed or destroyed directly.
 */
#include "app/block_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/qt/qt_held_input_mark.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

BlockWindow::BlockWindow(int id, PaneView::ImageSource image, PaneInput& input, std::function<void(int)> onClosed)
    : QWidget(nullptr, Qt::Window), id_(id), input_(input), onClosed_(std::move(onClosed)) {
    setObjectName("Tarvo_sub_wnd_class");
    setAttribute(Qt::WA_DeleteOnClose);
    platform::holdInputDuringWaits(*this);
    setFocusPolicy(Qt::StrongFocus);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    view_ = new PaneView({PaneId::Block, id}, std::move(image), input, this);
    box->addWidget(view_);
    box->setSizeConstraint(QLayout::SetFixedSize);
    setZoom(1.0);
}

BlockWindow::~BlockWindow() {
    if (!closedReported_ && onClosed_) onClosed_(id_);
}

void BlockWindow::setZoom(double zoom) {
    // The block page's image is a 320 x 240 surface; the window shows its
    // top-left 326 x 225 at most, like the unit's sub-window.
    view_->setZoom(zoom);
    // At zoom 1.5 this gives 489 x 338; the layout's SetFixedSize makes the window follow.
    view_->setFixedSize(qRound(326 * zoom), qRound(225 * zoom));
    adjustSize();
}

void BlockWindow::keyPressEvent(QKeyEvent* e) {
    e->accept();
    if (int code = unitKeyCode(e->key())) input_.key({PaneId::Block, id_}, code);
}

void BlockWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    if (!closedReported_ && onClosed_) {
        // Set before the call, so the destructor that follows the close does not report again.
        closedReported_ = true;
        onClosed_(id_);
    }
}

} // namespace tarvo
