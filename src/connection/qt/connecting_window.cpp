/*
 * Shows that a connection is being made and gives the waiting code a timer to run its steps on.
 * The owner sets a cancel handler, starts the ticks with a function and an interval, and changes
 * the icon from there. Cancelling only calls the handler, which has to close the window itself.
 */
#include "connection/qt/connecting_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QPainter>

#include "connection/connect_messages.h"
#include "connection/connecting_animation.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"

#ifdef TARVO_HAVE_RESOURCES
#include "resources/bitmap_resources.h"
#endif

namespace tarvo {

ConnectingWindow::ConnectingWindow(const QString& target, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Connecting..."));
    setModal(false);
    tagControl(this, dialog_ids::kConnecting);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    icon_ = tagControl(new QLabel(this), dialog_ids::kConnectingIcon);
    icon_->setFixedSize(32, 32);
    row->addWidget(icon_);
    row->addWidget(new QLabel(QString::fromLatin1(connect_text::kConnecting), this));
    layout->addLayout(row);
    // The target comes from the user's file: shown as it is, never as markup.
    target_ = new QLabel(target, this);
    target_->setTextFormat(Qt::PlainText);
    // Without a target the label is hidden, so it takes no room in the layout.
    target_->setVisible(!target.isEmpty());
    layout->addWidget(target_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    tagControl(buttons->button(QDialogButtonBox::Cancel), dialog_ids::kCancel);
    // Escape and the close button reach the same reject through QDialog, so one override covers
    // every way out.
    connect(buttons, &QDialogButtonBox::rejected, this, &ConnectingWindow::reject);
    layout->addWidget(buttons);
    // The first frame is set before any tick, so the window never opens with an empty icon.
    showIcon(ConnectingAnimation::kIcons[0]);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (tick_) {
            // stopTicks empties tick_, which would destroy the function while it is still running;
            // the copy lives until the call returns.
            auto tick = tick_; // the tick may stop the ticks
            tick();
        }
    });
}

QString ConnectingWindow::targetText() const { return target_->text(); }

void ConnectingWindow::reject() {
    // QDialog::reject is not called, so the window stays open until the handler closes it.
    if (!cancel_) return;
    auto cancel = cancel_; // the handler closes the window
    cancel();
}

void ConnectingWindow::startTicks(std::function<void()> tick, int stepMs) {
    // A second call replaces the function and restarts the interval.
    tick_ = std::move(tick);
    timer_.start(stepMs);
}

void ConnectingWindow::stopTicks() {
    timer_.stop();
    tick_ = nullptr;
}

void ConnectingWindow::showIcon(int iconId) {
    shownIcon_ = iconId;
    icon_->setPixmap(iconPixmap(iconId));
}

QPixmap ConnectingWindow::iconPixmap(int iconId) {
#ifdef TARVO_HAVE_RESOURCES
    // An image that fails to load is null, and the drawn frame below takes its place.
    const QImage image = res::loadConnectingIcon(iconId);
    if (!image.isNull()) return QPixmap::fromImage(image);
#endif
    // A ring with one lit segment that moves with the frame.
    int frame = 0;
    // An id that is not in the list is drawn as frame 0.
    for (size_t i = 0; i < ConnectingAnimation::kIcons.size(); ++i)
        if (ConnectingAnimation::kIcons[i] == iconId) frame = static_cast<int>(i);
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2C, 0x45, 0x8A), 5));
    p.drawEllipse(QRectF(4, 4, 24, 24));
    p.setPen(QPen(QColor(0xF0, 0xA0, 0x20), 5, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. Frame 0
    // starts at 90 degrees, the top, and the negative span runs 60 degrees clockwise; frame 1
    // starts 72 degrees further on, at 18.
    p.drawArc(QRectF(4, 4, 24, 24), (90 - frame * 72) * 16, -60 * 16);
    return pixmap;
}

} // namespace tarvo
